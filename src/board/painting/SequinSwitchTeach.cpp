/*
 * Runs one routine that polls the painted fraction and shows a hand at the look button as
 * thresholds are passed. StopSequinSwitchTeach starts it over and Stop ends it; both hide the
 * hand, since a routine stopped midway cannot. The "SequinTeach" key, written when the switcher
 * opens, ends the hint for good.
 */
#include "board/painting/SequinSwitchTeach.h"

#include <optional>

#include "board/painting/GamingUI.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"

namespace sparvo {

bool SequinSwitchTeach::Taught() {
    return PlayerPrefs::HasKey("SequinTeach");
}

void SequinSwitchTeach::StopSequinSwitchTeach() {
    if (!Taught()) {
        // The old routine goes first, or two of them would move the same hand.
        if (sequinSwitchRoutine.IsRunning()) StopRoutine(sequinSwitchRoutine);
        sequinSwitchRoutine = StartRoutine(ShowSequinSwithTeach());
    }
    ShowHand(false);
}

void SequinSwitchTeach::Stop() {
    if (sequinSwitchRoutine.IsRunning()) StopRoutine(sequinSwitchRoutine);
    sequinSwitchRoutine = {};
    ShowHand(false);
}

std::optional<float> SequinSwitchTeach::PaintedFraction() {
    const GamingUI* screen = GamingUI::Instance();
    // Nothing painted gives no value rather than 0, which also keeps a zero total out of the
    // division. 30 of 120 gives 0.25.
    if (!screen || screen->paintedCount() <= 0 || screen->allPaintCount() <= 0) return std::nullopt;
    return static_cast<float>(screen->paintedCount()) / static_cast<float>(screen->allPaintCount());
}

bool SequinSwitchTeach::ButtonShown() const {
    const RectTransform* button = btnSequin.Get();
    if (!button || !button->gameObject().activeInHierarchy()) return false;
    const CanvasGroup::Effect effect = CanvasGroup::At(button->gameObject());
    // A button faded to half or less counts as hidden.
    return effect.alpha > 0.5f;
}

void SequinSwitchTeach::ShowHand(bool shown) {
    // Placed before it is activated, so the hand does not flash at its old position.
    if (shown) PlaceHand();
    if (GameObject* hand = switchToturialHand.Get()) hand->SetActive(shown);
}

void SequinSwitchTeach::PlaceHand() {
    const RectTransform* button = btnSequin.Get();
    GameObject* hand = switchToturialHand.Get();
    RectTransform* rect = hand ? hand->GetComponent<RectTransform>() : nullptr;
    if (!button || !rect) return;
    rect->anchorMin = button->anchorMin;
    rect->anchorMax = button->anchorMax;
    rect->anchoredPosition = button->anchoredPosition + handOffset;
}

bool SequinSwitchTeach::HandActive() const {
    const GameObject* hand = switchToturialHand.Get();
    return hand && hand->activeInHierarchy() && ButtonShown();
}

Routine SequinSwitchTeach::ShowSequinSwithTeach() {
    size_t step = 0;
    if (Taught()) co_return;
    co_await WaitSeconds(kFirstWait);
    // An empty list has no step 0 to read in the loop below.
    if (showSequinSwitchTeachStep.empty()) {
        sequinSwitchRoutine = {};
        co_return;
    }
    co_await WaitSeconds(kCheckEvery);
    for (;;) {
        const std::optional<float> painted = PaintedFraction();
        if (painted && *painted > showSequinSwitchTeachStep[step]) {
            if (ButtonShown()) {
                // Counts hands shown; a step passed while the button is hidden is not counted.
                ++stepsShown_;
                ShowHand(true);
                // Up to 14 checks of half a second, so a hidden button or an opened switcher takes
                // the hand away within about that time.
                for (double shown = 0; shown < kHandSeconds; shown += kCheckEvery) {
                    co_await WaitSeconds(kCheckEvery);
                    PlaceHand();  // the button rises and falls with the banner
                    // The button went away, or the player opened the switcher: no hand over
                    // nothing.
                    if (!ButtonShown() || Taught()) break;
                }
                ShowHand(false);
            }
            // Passes all thresholds below the fraction read before the hand appeared. At 0.6 from
            // step 0 there is one hand, then 0.2 and 0.5 are both passed and 0.8 is next.
            while (step < showSequinSwitchTeachStep.size() &&
                   *painted > showSequinSwitchTeachStep[step])
                ++step;
        }
        if (Taught() || step >= showSequinSwitchTeachStep.size()) {
            sequinSwitchRoutine = {};
            co_return;
        }
        co_await WaitSeconds(kCheckEvery);
    }
}

void SequinSwitchTeach::RemapReferences(const CloneMap& map) {
    map.Remap(switchToturialHand);
    map.Remap(btnSequin);
}

}  // namespace sparvo
