/*
 * Runs SplashDownload::MergeAndSave on a fixed day and checks the order of the catalog it writes
 * and the preferences it moves. A test stores a catalog and preferences, fills the loader's remote
 * lists by hand, merges, then reads the result back from disk through SavedCatalog. The loader
 * keeps its lists in memory between calls, so tests that merge more than once empty lastItems and
 * remoteItems_has first to stand for a new start. A last test, outside the fixture, checks the
 * order that RandomSort gives.
 */
#include <gtest/gtest.h>

#include "catalog/SplashDownload.h"
#include "catalog/StartupEvents.h"
#include "platform/host/Clock.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;
using testing::TempFolder;

// Fixed, so that days counted from it with AddDays give the same result whenever the tests run.
constexpr DateTime kToday{2026, 12, 23, 10};

ItemDataPtr Item(const std::string& name, TemplateType type = TemplateType::Free,
                 std::string activeTime = "") {
    auto item = std::make_shared<ItemData>();
    item->picName = name;
    item->templateType = type;
    item->activeTime = std::move(activeTime);
    return item;
}

// These items take Item's defaults, so they are free templates without an active time. Tests that
// need rewards or dated templates build them with Item directly.
ItemList Items(std::initializer_list<const char*> names) {
    ItemList list;
    for (const char* name : names) list.push_back(Item(name));
    return list;
}

std::vector<std::string> Names(const ItemList& list) {
    std::vector<std::string> names;
    for (const ItemDataPtr& item : list) names.push_back(item->picName);
    return names;
}

// Keeps the list's order, so a comparison checks both which items carry the flag and where they
// stand.
std::vector<std::string> NewOnes(const ItemList& list) {
    std::vector<std::string> names;
    for (const ItemDataPtr& item : list)
        if (item->isNew) names.push_back(item->picName);
    return names;
}

// Member order matters here: loader is spawned from w and so must follow it, and since members die
// in reverse order, the world goes before the preferences, folder and events declared above it.
class DailyUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        Clock::SetNowForTesting([] { return kToday; });
        // The two paths are static and outlive a test, so they are pointed at this test's own
        // folder before anything is stored or merged.
        SplashDownload::localDatabasePath = folder / ".db";
        SplashDownload::localDatabasePath_new = folder / "randomItems_has.txt";
        w->Provide<StartupEvents>(events);
        loader.positionDraw = [](int) { return 0; };  // the shuffle reverses the pool
    }
    void TearDown() override { Clock::SetNowForTesting(nullptr); }

    // A player whose first day lies behind, with the given catalog stored.
    void StoredCatalog(ItemList catalog) {
        prefs.SetString("FirstLaunchDate", Clock::Format(kToday.AddDays(-3)));
        prefs.SetString("LastUpdateListDate", Clock::Format(kToday.AddDays(-1)));
        prefs.SetInt("TestItemInited", 1);
        ItemDatabase stored;
        stored.buildinItems = std::move(catalog);
        ASSERT_TRUE(stored.Save(SplashDownload::localDatabasePath));
    }

    // The catalog as the next start reads it.
    std::vector<std::string> SavedCatalog() const {
        ItemDatabase saved;
        EXPECT_TRUE(saved.Load(SplashDownload::localDatabasePath));
        return Names(saved.buildinItems);
    }

    // Records the names announced through StartupEvents, so tests can tell both that a pool
    // template was announced and how often.
    struct Events : StartupEvents {
        std::vector<std::string> shown;
        void Test_template_showDic(const std::string& picName) override {
            shown.push_back(picName);
        }
    } events;
    TempFolder folder;
    PreferenceStore prefs{":memory:"};
    HeadlessWorld w;
    SplashDownload& loader = w.Spawn<SplashDownload>("SplashDownload");
};

// Rewards are taken in the order r1, r2, r3 and free ones in the order f1, f2, with recommendItems
// ahead of miscItems. Count 0 gives reward, reward, free, reward: r1, r2, f1, r3. Count 1 gives
// reward, free, free, reward: r1, f1, f2, r2. The pool template follows in fifth place.
TEST_F(DailyUpdate, ANormalDayPutsTheFourDailyTemplatesThenThePoolTemplateAtTheHead) {
    const struct {
        int updateCount;
        std::vector<std::string> head;
    } cases[] = {
        {0, {"r1", "r2", "f1", "r3", "pool"}},  // the second daily is a reward on an even count
        {1, {"r1", "f1", "f2", "r2", "pool"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.updateCount);
        StoredCatalog({Item("old")});
        prefs.SetInt("UpdateCount", c.updateCount);
        // The second case must start like the first. The record of drawn pool templates is dropped
        // from memory here and from disk below; if either stayed, "pool" would count as used and
        // could not be drawn again.
        loader.lastItems = {};
        loader.remoteItems_has = {};
        Files::Remove(SplashDownload::localDatabasePath_new);
        loader.remoteItems.recommendItems = {Item("r1", TemplateType::Reward), Item("f1"),
                                             Item("r2", TemplateType::Reward)};
        loader.remoteItems.miscItems = {Item("f2"), Item("r3", TemplateType::Reward)};
        loader.remoteItems_all.randomItems = {Item("pool")};
        loader.lastItems.buildinItems = {};
        ASSERT_TRUE(loader.MergeAndSave());

        std::vector<std::string> expected = c.head;
        expected.push_back("old");
        EXPECT_EQ(SavedCatalog(), expected);
        // The first four names of the head leave out "pool", so this also checks that neither the
        // pool template nor "old" is flagged as new.
        std::vector<std::string> dailies(c.head.begin(), c.head.begin() + 4);
        EXPECT_EQ(NewOnes(loader.lastItems.buildinItems), dailies);
        EXPECT_EQ(prefs.GetInt("UpdateCount"), c.updateCount + 1);
        EXPECT_EQ(prefs.GetString("LastUpdateListDate"), Clock::Format(kToday));
        EXPECT_EQ(prefs.GetString("CurrentTemplate_picName"), "pool");
    }
    // One announcement for each of the two cases.
    EXPECT_EQ(events.shown, (std::vector<std::string>{"pool", "pool"}));
}

// Of the three dated templates only s1 is added: s2 is in the catalog already and keeps its place
// at the end, and the third is dated a day later. The reward r1 is passed over, as the four daily
// slots are not filled on such a day. UpdateCount still goes up by one.
TEST_F(DailyUpdate, ASpecialDayGetsItsDatedTemplatesAndTheRandomOneOnly) {
    const std::string today = Clock::FormatMonthDayYear(kToday);
    StoredCatalog({Item("old"), Item("s2")});
    loader.remoteItems.specialItems = {
        Item("s1", TemplateType::Free, today), Item("s2", TemplateType::Free, today),
        Item("tomorrow", TemplateType::Free, Clock::FormatMonthDayYear(kToday.AddDays(1)))};
    loader.remoteItems.recommendItems = {Item("r1", TemplateType::Reward)};
    loader.remoteItems_all.randomItems = {Item("pool")};
    ASSERT_TRUE(loader.MergeAndSave());
    EXPECT_EQ(SavedCatalog(), (std::vector<std::string>{"s1", "pool", "old", "s2"}));
    EXPECT_EQ(prefs.GetInt("UpdateCount"), 1);
}

// "pool" starts at index 5 of the stored list and ends at index 4, right behind the four dailies,
// while a to f keep their order. It is moved, not doubled, and a template that was listed before
// is not announced.
TEST_F(DailyUpdate, APoolTemplateAlreadyInTheCatalogMovesBehindTheDailyOnes) {
    StoredCatalog(Items({"a", "b", "c", "d", "e", "pool", "f"}));
    loader.remoteItems.recommendItems = {Item("r1", TemplateType::Reward), Item("f1"),
                                         Item("r2", TemplateType::Reward),
                                         Item("r3", TemplateType::Reward)};
    loader.remoteItems_all.randomItems = {Item("pool")};
    ASSERT_TRUE(loader.MergeAndSave());
    EXPECT_EQ(SavedCatalog(), (std::vector<std::string>{"r1", "r2", "f1", "r3", "pool", "a", "b",
                                                        "c", "d", "e", "f"}));
    EXPECT_EQ(w.log().Count("the pool template pool is listed already"), 1);
    EXPECT_TRUE(events.shown.empty());
}

TEST_F(DailyUpdate, ThePoolIsDrawnWithoutReplacementAcrossDays) {
    StoredCatalog({Item("old")});
    loader.remoteItems_all.randomItems = Items({"p1", "p2"});
    for (const char* expected : {"p2", "p1"}) {  // the shuffle puts the first one last
        // Emptying both lists makes the loader rely on what the previous merge saved. With the
        // first name sorted last, p2 comes out before p1, and the third merge finds nothing left
        // to draw.
        loader.lastItems = {};
        loader.remoteItems_has = {};
        ASSERT_TRUE(loader.MergeAndSave());
        EXPECT_EQ(SavedCatalog().front(), expected);
    }
    loader.lastItems = {};
    loader.remoteItems_has = {};
    ASSERT_TRUE(loader.MergeAndSave());
    EXPECT_EQ(SavedCatalog(), (std::vector<std::string>{"p1", "p2", "old"}));
    EXPECT_EQ(prefs.GetInt("UpdateCount"), 2);  // the empty day moved nothing
}

// StoredCatalog is not used, because the first launch must be today and TestItemInited must be
// unset. The two test templates go to the head and p2 gets index 4 counted from zero, behind t1,
// t2, a and b.
TEST_F(DailyUpdate, TheFirstDayPlacesOneRandomTemplateFourthAndDrawsNoMoreThatDay) {
    prefs.SetString("FirstLaunchDate", Clock::Format(kToday));
    ItemDatabase stored;
    stored.buildinItems = Items({"a", "b", "c", "d", "e"});
    ASSERT_TRUE(stored.Save(SplashDownload::localDatabasePath));
    loader.remoteItems.testItems = Items({"t1", "t2"});
    loader.remoteItems_all.randomItems = Items({"p1", "p2"});
    ASSERT_TRUE(loader.MergeAndSave());
    EXPECT_EQ(SavedCatalog(),
              (std::vector<std::string>{"t1", "t2", "a", "b", "p2", "c", "d", "e"}));
    EXPECT_EQ(prefs.GetInt("TestItemInited"), 1);
    EXPECT_EQ(prefs.GetInt("FirstEnter"), 1);

    loader.lastItems = {};
    loader.remoteItems_has = {};
    loader.remoteItems.testItems = Items({"t1", "t2"});
    ASSERT_TRUE(loader.MergeAndSave());
    // Two test templates, five stored ones and one random one make 8. The second merge adds none:
    // TestItemInited holds back t1 and t2, and p1 stays in the pool for a later day.
    EXPECT_EQ(SavedCatalog().size(), 8u);
    EXPECT_EQ(prefs.GetInt("UpdateCount"), 1);
}

// The free slot is skipped, not filled with a reward, and the last reward slot has nothing left
// once r1 and r2 are used. The list therefore closes up without gaps.
TEST_F(DailyUpdate, WithoutFreeTemplatesTheFreeSlotsStayEmpty) {
    StoredCatalog({Item("old")});
    loader.remoteItems.miscItems = {Item("r1", TemplateType::Reward),
                                    Item("r2", TemplateType::Reward)};
    ASSERT_TRUE(loader.MergeAndSave());
    EXPECT_EQ(SavedCatalog(), (std::vector<std::string>{"r1", "r2", "old"}));
}

// The catalog has to be written before preferences move. Otherwise a failed save would count the
// day as done and its templates would be lost to the player.
TEST_F(DailyUpdate, ACatalogThatCannotBeSavedMovesNoDateCountOrFlag) {
    StoredCatalog({Item("old")});
    // Cleared again after StoredCatalog set it, so that the merge has test templates to place and
    // a reason to set the flag.
    prefs.SetInt("TestItemInited", 0);
    const std::string before = *Files::ReadText(SplashDownload::localDatabasePath);
    const std::string lastDate = prefs.GetString("LastUpdateListDate");
    SplashDownload::localDatabasePath = folder / "missing" / ".db";
    // A plain file takes the name of the parent folder, so nothing can be created below it and the
    // save must fail.
    ASSERT_TRUE(Files::WriteAtomic(folder / "missing",
                                   std::string_view("a file where a folder should be")));
    ItemDatabase stored;
    stored.buildinItems = {Item("old")};
    // The redirected path holds no catalog to load, so the merge gets its starting list in memory.
    loader.lastItems = stored;
    loader.remoteItems.testItems = Items({"t1"});
    loader.remoteItems.recommendItems = {Item("r1", TemplateType::Reward)};
    loader.remoteItems_all.randomItems = {Item("pool")};
    EXPECT_FALSE(loader.MergeAndSave());
    EXPECT_EQ(prefs.GetInt("UpdateCount"), 0);
    EXPECT_EQ(prefs.GetInt("TestItemInited"), 0);
    EXPECT_EQ(prefs.GetString("LastUpdateListDate"), lastDate);
    EXPECT_FALSE(prefs.HasKey("CurrentTemplate_picName"));
    EXPECT_EQ(*Files::ReadText(folder / ".db"), before);
}

// The first name is placed without a draw, hence 4 calls for 5 names. The expected order fits
// inserting each further name before the current last one: b, a, then b, c, a, then b, c, d, a,
// then b, c, d, e, a. Always drawing 0 reverses the list instead, which the fixture relies on.
TEST(PoolShuffle, NoTemplateIsPutBehindTheLastSoTheFirstEndsLast) {
    SplashDownload loader;
    const ItemList pool = Items({"a", "b", "c", "d", "e"});
    int calls = 0;
    loader.positionDraw = [&calls](int n) {
        ++calls;
        return n - 1;  // the furthest a draw may go
    };
    EXPECT_EQ(Names(loader.RandomSort(pool)), (std::vector<std::string>{"b", "c", "d", "e", "a"}));
    EXPECT_EQ(calls, 4);
    // Without a set draw the positions are no longer fixed by the test, so several rounds check
    // that "a" ends last whatever is drawn.
    loader.positionDraw = nullptr;
    for (int round = 0; round < 20; ++round)
        EXPECT_EQ(loader.RandomSort(pool).back()->picName, "a");
}

}  // namespace
}  // namespace sparvo
