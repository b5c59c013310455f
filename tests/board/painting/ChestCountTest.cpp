/*
 * Checks how the chest's sequin count is kept and shown. The count travels from the preference
 * store through Restore into the slider, and the slider's value then places the marker along its
 * row. The fixture holds the count, the start position and the widgets, while the ChestCount
 * objects are short-lived and built over that shared state. Restore has to run before Advance,
 * since it brings back the stored number that Advance counts on from.
 */
#include "board/painting/ChestCount.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/painting/PaintingRewards.h"
#include "board/painting/SavingFailedNotice.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/HeadlessWorld.h"

namespace sparvo::testing {
namespace {

// A chest of 800 with a 560-unit marker row whose right end is at 560 (its start at 0), as the
// painting screen lays it out.
class ChestCountTest : public ::testing::Test {
protected:
    static constexpr int kCapacity = 800;

    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        slider = &w.Spawn<Slider>("Slider");
        slider->maxValue = kCapacity;
        row = &w.Spawn<RectTransform>("Row").Place({0, 0.5f}, {0, 0.5f}, {560, 0}, {560, 34},
                                                   {1, 0.5f});
        GameObject& dot = w->CreateObject("Marker", &row->transform());
        marker = &dot.AddComponent<RectTransform>().Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {46, 46});
    }
    // Detaches the store from PlayerPrefs before the fixture, which owns it, is destroyed.
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    ChestCount Chest() {
        return ChestCount(
            count, start,
            {.slider = slider, .marker = marker, .markerRow = row, .capacity = kCapacity});
    }

    HeadlessWorld w;
    PreferenceStore prefs{":memory:"};
    int count = 0;
    // Starts away from zero, so that the later check for 0 shows that Restore wrote it.
    Vector2 start{-1, -1};
    Slider* slider = nullptr;
    RectTransform* row = nullptr;
    RectTransform* marker = nullptr;
};

TEST_F(ChestCountTest, ComesBackAtTheStoredCountWithTheMarkerAlongTheRow) {
    prefs.SetInt("CurrentSequinCount", 200);
    Chest().Restore();
    EXPECT_EQ(count, 200);
    EXPECT_EQ(slider->value(), 200);
    EXPECT_FLOAT_EQ(start.x, 0);
    // 200 of 800 is 0.25, and 0.25 of the 560-unit row is 140.
    EXPECT_FLOAT_EQ(marker->anchoredPosition.x, 140);  // a quarter of the way
}

TEST_F(ChestCountTest, EverySequinIsStoredAndFlushedAndTheMarkerStopsAtTheEnd) {
    struct Rewards : PaintingRewards {
        std::vector<int> told;
        void ShowChestReady(int c) override { told.push_back(c); }
    } rewards;
    SavingFailedNotice notice;
    // One short of full: the first Advance reaches exactly 800, the second goes past it to 801.
    prefs.SetInt("CurrentSequinCount", kCapacity - 1);
    Chest().Restore();

    Chest().Advance(rewards, notice);
    EXPECT_EQ(count, kCapacity);
    EXPECT_EQ(prefs.GetInt("CurrentSequinCount"), kCapacity);
    EXPECT_EQ(prefs.pendingChanges(), 0u);
    EXPECT_FLOAT_EQ(marker->anchoredPosition.x, 560);

    Chest().Advance(rewards, notice);
    // The count runs on past the capacity, while the slider stops at its maxValue of 800.
    EXPECT_EQ(count, kCapacity + 1);
    EXPECT_EQ(slider->value(), kCapacity);
    EXPECT_FLOAT_EQ(marker->anchoredPosition.x, 560);  // the slider's value, which stops at the top
    // The reward is told at 800 and again at 801, so reaching the capacity does not reset the
    // count.
    EXPECT_EQ(rewards.told, (std::vector<int>{kCapacity, kCapacity + 1}));
}

}  // namespace
}  // namespace sparvo::testing
