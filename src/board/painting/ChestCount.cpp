/*
 * Keeps the chest's count in step with its slider, its marker and the stored preference. Restore
 * comes first, as it reads the stored count and sets the start from which PlaceMarker measures.
 * The count and the marker start are references to the owner's variables, which must outlive this
 * object.
 */
#include "board/painting/ChestCount.h"

#include "board/painting/PaintingRewards.h"
#include "board/painting/SavingFailedNotice.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace sparvo {

namespace {
constexpr const char* kStoredCount = "CurrentSequinCount";
}

ChestCount::ChestCount(int& count, Vector2& markerStart, const Scene& scene)
    : count_(count), markerStart_(markerStart), scene_(scene) {}

void ChestCount::Restore() {
    count_ = PlayerPrefs::GetInt(kStoredCount);
    // The start lies one row width left of the row's position: x 100 and width 300 give -200.
    if (RectTransform* row = scene_.markerRow)
        markerStart_ = row->anchoredPosition - Vector2{row->size().x, 0};
    PlaceMarker();
}

void ChestCount::Advance(PaintingRewards& rewards, SavingFailedNotice& notice) {
    count_ += 1;
    ShowOnSlider();
    rewards.ShowChestReady(count_);
    PlaceMarker();
    PlayerPrefs::SetInt(kStoredCount, count_);
    if (PlayerPrefs::Save()) {
        notice.Saved();
    } else {
        notice.Tell();
    }
}

void ChestCount::Reset() {
    count_ = 0;
    PlaceMarker();
    PlayerPrefs::SetInt(kStoredCount, 0);
    PlayerPrefs::Save();
}

void ChestCount::ShowOnSlider() {
    if (Slider* slider = scene_.slider) slider->SetValueWithoutNotify(static_cast<float>(count_));
}

void ChestCount::PlaceMarker() {
    ShowOnSlider();
    RectTransform* marker = scene_.marker;
    RectTransform* row = scene_.markerRow;
    if (!marker || !row) return;
    // The slider's value, which stops at its maximum, rather than the count.
    const float value = scene_.slider ? scene_.slider->value() : static_cast<float>(count_);
    // The offset is the value's share of the row: value 10 of capacity 50 on a width of 300 gives
    // 60. Capacity is the divisor and must be above 0.
    marker->anchoredPosition =
        markerStart_ + Vector2{value * row->size().x / static_cast<float>(scene_.capacity), 0};
}

}  // namespace sparvo
