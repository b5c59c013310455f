/*
 * Counts idle time in a wait time owned by the caller, and after six seconds puts the hand over
 * the find tool or over the first unfinished color. Restart zeroes the count and hides the hand.
 */
#include "board/painting/IdleHint.h"

#include "board/painting/PaletteBar.h"
#include "board/painting/ToggleSequinSelect.h"
#include "board/painting/UiPlacement.h"
#include "platform/engine/GameObject.h"

namespace sparvo {

IdleHint::IdleHint(float& waitTime, GameObject* hand, const GameObject* findTool)
    : waitTime_(waitTime), hand_(hand), findTool_(findTool) {}

void IdleHint::Tick(const Frame& frame, const PaletteBar& palette) {
    // The count stands still while the marker is shown; it is not reset.
    if (frame.findMarkerShown) return;
    waitTime_ += frame.deltaTime;
    if (waitTime_ < kSeconds) return;
    if (frame.pictureComplete) return;
    // Starting over here makes the hand be placed again after another six idle seconds.
    waitTime_ = 0;
    if (frame.colorChosen) {
        PointAtFindTool();
    } else {
        PointAtFirstUnfinished(palette);
    }
}

void IdleHint::Restart() {
    waitTime_ = 0;
    HideHand();
}

void IdleHint::HideHand() {
    if (hand_) hand_->SetActive(false);
}

void IdleHint::PointAtFindTool() {
    if (!hand_) return;
    if (findTool_) UiPlacement::PlaceOver(*hand_, *findTool_);
    hand_->SetActive(true);
}

void IdleHint::PointAtFirstUnfinished(const PaletteBar& palette) {
    ToggleSequinSelect* t = palette.FirstUnfinished();
    if (!t || !hand_) return;
    palette.ScrollIntoView(*t, *hand_);
    hand_->SetActive(true);
}

}  // namespace sparvo
