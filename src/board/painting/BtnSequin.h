#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace sparvo {

// The look button: opens the look switcher (and ends the look-switch hint) or closes it. On the
// painting screen it keeps to the height of `followHeightOf` (the find tool), so that it rises
// with the tools while a banner shows.
class BtnSequin : public Behaviour<BtnSequin> {
public:
    Ref<GameObject> toturialHand;  // may be unset
    Ref<RectTransform> followHeightOf;
    bool inShare = false;

    void LateUpdate() override;
    void ShowSequinSwitch();
    void HideSequinSwitch();
    // Opens the switcher when it is closed, else closes it.
    void Toggle();

    void RemapReferences(const CloneMap& map) override;
};

}  // namespace sparvo
