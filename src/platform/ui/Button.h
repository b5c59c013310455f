#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace sparvo {

// Clicked when the pointer goes down and comes up on it while it is interactable.
class Button : public Behaviour<Button, Selectable>, public IPointerClickHandler {
public:
    Event<> onClick;

    // Plays a click from code, as a player's would.
    void Click();
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace sparvo
