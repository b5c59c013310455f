/*
 * Checks PaintingProgress against an in-memory preference store and a temporary folder, so that
 * what a call leaves behind can be read key by key. The fixture puts the store behind PlayerPrefs
 * before a test and withdraws it afterwards. The tests then call progress and compare the order
 * text, fraction, flags and picture file with what they expect, including what must survive
 * forgetting.
 */
#include "board/painting/PaintingProgress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/painting/PaintingOrder.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempFolder.h"

namespace sparvo::testing {
namespace {

class PaintingProgressTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Use(&prefs); }
    // Members are destroyed after TearDown, so the pointer is withdrawn while the store still
    // exists.
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    PreferenceStore prefs{":memory:"};
    TempFolder data;
    // Must stay below data: members are built in declaration order, and this one reads
    // data.path().
    PaintingProgress progress{data.path()};
};

TEST_F(PaintingProgressTest, KeepsAPicturesKeysAndForgetsThemWithoutTouchingAnother) {
    for (const char* picName : {"rose", "tulip"}) {
        progress.KeepOrder(picName, {7, 3, 12});
        EXPECT_TRUE(progress.Record(picName, 0.5f));
        ASSERT_TRUE(Files::WriteAtomic(progress.PicturePath(picName), std::string_view("png")));
    }
    EXPECT_EQ(progress.PicturePath("rose"), data / "rose.png");
    EXPECT_EQ(prefs.GetString("rose"), "7,3,12");
    EXPECT_FLOAT_EQ(prefs.GetFloat("ItemroseCompletion"), 0.5f);
    EXPECT_EQ(prefs.GetInt("ItemHasColoringrose"), 1);
    EXPECT_FALSE(prefs.HasKey("TemplateCompleterose"));
    EXPECT_EQ(prefs.pendingChanges(), 0u);  // recording flushes
    EXPECT_TRUE(progress.Record("rose", 1));
    EXPECT_EQ(prefs.GetInt("TemplateCompleterose"), 1);

    progress.Forget("rose");
    EXPECT_FALSE(prefs.HasKey("rose"));
    EXPECT_FALSE(prefs.HasKey("ItemroseCompletion"));
    EXPECT_FALSE(prefs.HasKey("TemplateCompleterose"));
    EXPECT_FALSE(Files::Exists(data / "rose.png"));
    EXPECT_EQ(prefs.GetInt("ItemHasColoringrose"), 1);  // a started work stays started
    EXPECT_EQ(prefs.GetString("tulip"), "7,3,12");
    EXPECT_FLOAT_EQ(prefs.GetFloat("ItemtulipCompletion"), 0.5f);
    EXPECT_TRUE(Files::Exists(data / "tulip.png"));

    EXPECT_TRUE(progress.MarkComplete("tulip"));
    EXPECT_EQ(prefs.GetInt("TemplateCompletetulip"), 1);
    EXPECT_EQ(prefs.pendingChanges(), 0u);
}

TEST_F(PaintingProgressTest, AKeptOrderAppendsTheOneIndexItLacksAndJoinsAnyOtherAfresh) {
    PaintingProgress::KeptOrder kept;
    PaintingProgress::StartKeeping({}, kept);
    // One kept state runs through the whole sequence. {7} to {7,3,12} grows by one index at a
    // time, {5} replaces the order, {5,1,2} gains two at once, and {} empties it; the stored text
    // must match a full join after every step.
    for (const std::vector<int>& order : std::vector<std::vector<int>>{
             {7}, {7, 3}, {7, 3, 12}, {5}, {5, 1, 2}, {5, 1, 2, 0}, {}, {4}}) {
        SCOPED_TRACE(PaintingOrder::Join(order));
        progress.KeepOrder("rose", order, kept);
        EXPECT_EQ(prefs.GetString("rose"), PaintingOrder::Join(order));
        EXPECT_EQ(kept.text, PaintingOrder::Join(order));
    }
}

TEST_F(PaintingProgressTest, ASavedOrderComesBackOnlyWhenItFitsTheBoard) {
    struct Case {
        const char* what;
        const char* saved;
        std::optional<std::vector<int>> expected;
    };
    // The board has three sequins, so indices 0 to 2 fit. One bad piece refuses the whole order
    // with nullopt, while nothing saved gives an empty order.
    const std::vector<Case> cases{
        {"nothing saved", "", std::vector<int>{}},
        {"an order on the board", "2,0", std::vector<int>{2, 0}},
        {"an index off the board", "0,3", std::nullopt},
        {"a piece that is not a number", "0,x", std::nullopt},
        {"an empty piece", "0,,1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs.SetString("rose", c.saved);
        EXPECT_EQ(progress.SavedOrder("rose", 3), c.expected);
    }
    // A picture without a name keeps no order, and finds none.
    progress.KeepOrder("", {1});
    EXPECT_FALSE(prefs.HasKey(""));
    // 9 is off a board of three and would give nullopt if it were read; the empty order shows that
    // the entry is not consulted.
    prefs.SetString("", "9");
    EXPECT_EQ(progress.SavedOrder("", 3), std::vector<int>{});
}

}  // namespace
}  // namespace sparvo::testing
