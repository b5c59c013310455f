/*
 * Shows one shared tip for a fixed time. A call writes the text and activates the pop-up, then
 * starts the routine that hides it, whose handle tells later calls that a countdown is already
 * under way.
 */
#include "board/painting/TipsInfo.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TransformTweens.h"

namespace sparvo {

void TipsInfo::ShowUnlockTipPopUp(const std::string& text) {
    if (Text* label = tipTextA.Get()) {
        label->text = "";
        label->text = text;
    }
    GameObject* popUp = ScaleParentA.Get();
    if (!popUp) return;
    popUp->SetActive(true);
    // The text is already replaced here, but the countdown is kept: a tip arriving after 1.5 s
    // stays for the remaining 0.5 s.
    if (hiding_.IsRunning()) return;
    Transform& t = popUp->transform();
    t.SetLocalScale({0.6f, 0.6f, 1});
    DOScale(t, 1, 0.25f)->SetEase(Ease::OutBack);
    hiding_ = StartRoutine(HideAfter());
}

bool TipsInfo::Showing() const {
    const GameObject* popUp = ScaleParentA.Get();
    return popUp && popUp->activeSelf();
}

Routine TipsInfo::HideAfter() {
    co_await WaitSeconds(kSeconds);
    if (GameObject* popUp = ScaleParentA.Get()) popUp->SetActive(false);
}

void TipsInfo::RemapReferences(const CloneMap& map) {
    map.Remap(tipTextA);
    map.Remap(ScaleParentA);
}

}  // namespace sparvo
