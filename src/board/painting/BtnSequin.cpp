/*
 * Opens and closes the look switcher from a button and keeps the button at another element's
 * height.
 */
#include "board/painting/BtnSequin.h"

#include "board/painting/SequinSwitch.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"

namespace sparvo {

void BtnSequin::LateUpdate() {
    const RectTransform* follow = followHeightOf.Get();
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    // Only y is copied; the button keeps its own x.
    if (follow && own) own->anchoredPosition.y = follow->anchoredPosition.y;
}

void BtnSequin::ShowSequinSwitch() {
    // The hint goes away even when there is no switcher to open.
    if (GameObject* hand = toturialHand.Get()) hand->SetActive(false);
    if (SequinSwitch* looks = SequinSwitch::Instance()) looks->ShowSequinSwitch(inShare);
}

void BtnSequin::HideSequinSwitch() {
    if (SequinSwitch* looks = SequinSwitch::Instance()) looks->HideSequinSwitch();
}

void BtnSequin::Toggle() {
    const SequinSwitch* looks = SequinSwitch::Instance();
    // The panel's alpha decides: at 0.6 it counts as open and is hidden, at 0.4 it is shown.
    if (looks && looks->PanelAlpha() > 0.5f)
        HideSequinSwitch();
    else
        ShowSequinSwitch();
}

void BtnSequin::RemapReferences(const CloneMap& map) {
    map.Remap(toturialHand);
    map.Remap(followHeightOf);
}

}  // namespace sparvo
