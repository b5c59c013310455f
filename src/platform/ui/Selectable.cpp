/*
 * Tracks whether a control is held down and recolours its target graphic on press and release.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace sparvo {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::At(gameObject()).interactable;
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Being switched off wins over being pressed.
    g->color = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press on a switched-off control isn't recorded, yet the tint is still refreshed.
    pressed_ = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::RemapReferences(const CloneMap& map) {
    map.Remap(targetGraphic);
}

}  // namespace sparvo
