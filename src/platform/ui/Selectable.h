#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace sparvo {

// A control the player can press: interactable unless switched off (by itself or a canvas
// group above it), tinting its target graphic while pressed or switched off.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Selectable() = default;
    Selectable(const Selectable&) = default;

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Its own switch and every canvas group above it.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void ApplyTint();

private:
    bool pressed_ = false;
};

}  // namespace sparvo
