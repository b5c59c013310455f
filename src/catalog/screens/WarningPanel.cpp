/*
 * Slides a panel in from kTravel above its resting place and slides it back out, after which the
 * owning object is destroyed.
 */
#include "catalog/screens/WarningPanel.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/UiTweens.h"

namespace sparvo {

void WarningPanel::ShowPanel() {
    RectTransform* panel = movePanel.Get();
    if (!panel) return;
    // The rest position is read on the first show alone, since a later read could catch the panel
    // in mid-slide.
    if (!restKnown_) {
        rest_ = panel->anchoredPosition;
        restKnown_ = true;
    }
    world().tweens().KillTweens(*panel);
    panel->anchoredPosition = rest_ + Vector2{0, kTravel};
    DOAnchorPos(*panel, rest_, 0.5f)->SetEase(Ease::OutBack);
}

void WarningPanel::HidePanel() {
    RectTransform* panel = movePanel.Get();
    if (!panel) return;
    world().tweens().KillTweens(*panel);
    // The callback holds a Ref, as the object may be gone when the slide ends.
    Ref<GameObject> self(gameObject());
    DOAnchorPos(*panel, panel->anchoredPosition + Vector2{0, kTravel}, 0.3f)
        ->SetEase(Ease::InBack)
        ->OnComplete([self] {
            if (GameObject* object = self.Get()) {
                object->SetActive(false);
                object->world().Destroy(*object);
            }
        });
}

void WarningPanel::RemapReferences(const CloneMap& map) {
    map.Remap(movePanel);
}

}  // namespace sparvo
