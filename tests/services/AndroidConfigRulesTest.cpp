/*
 * Applies configuration, play-time and A/B documents to an AndroidConfig and checks what follows:
 * switch values, advert permission, notice visibility, kept groups and reported groups. Many tests
 * take a configuration from Idle(), hand it a document directly and read the result. Tests about
 * repeated starts put documents on the test server with Serve() and let StartGame() fetch them.
 * Preferences, recorded host calls and cached channel facts outlive a single start, so loops reset
 * whichever of these their next case depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/Clock.h"
#include "services/RemoteConfigStart.h"

namespace sparvo {
namespace {

using testing::kAbTestFile;
using testing::kConfigFile;

// The order is shared: Groups() joins the stored values in it, and the expected strings in
// TheDrawIsMadeOnceAndKept list them the same way. Adding a test here also changes the expected
// report counts of five and four.
const std::vector<std::string> kTests = {"ab_0106_firstinterstial", "ab_0208_sharetask",
                                         "ab_0325_textureunlock", "ab_0326_splashAds",
                                         "ab_0510_videolist"};

// Every test with groups a and b at these weights, in percent.
std::string AbTests(int a, int b) {
    // The opening brace alone gives size 1, so the first test gets no comma and later ones do.
    // AbTests(10, 90) yields entries such as
    // "ab_0510_videolist":{"ab_0510_videolist_a":10,"ab_0510_videolist_b":90}.
    std::string text = "{";
    for (const std::string& test : kTests) {
        if (text.size() > 1) text += ",";
        text += "\"" + test + "\":{\"" + test + "_a\":" + std::to_string(a) + ",\"" + test +
                "_b\":" + std::to_string(b) + "}";
    }
    return text + "}";
}

// Each value is followed by a space, the last one too, which is why expected strings end in a
// space. A preference that was not stored appears as "-", so it cannot pass for an empty group.
std::string Groups() {
    std::string groups;
    for (const std::string& test : kTests) groups += PlayerPrefs::GetString(test, "-") + " ";
    return groups;
}

class RemoteConfigRules : public testing::RemoteConfigStart {
public:
    // A configuration that reads nothing by itself, for the rules applied to given documents.
    AndroidConfig& Idle() {
        // Each of the three settings closes one source: the server, the shipped copy and the
        // cache. With one left open, start-up could change fields before the test supplies its own
        // document.
        return StartGame([](AndroidConfig& c) {
            c.webClient = nullptr;
            c.resources = nullptr;
            c.dataFolder.clear();
        });
    }
    // Calls come back in the order the host recorded them, so tests may index the result. The
    // record builds up across starts; clear host.calls first to see just the reports of the next
    // start.
    std::vector<std::string> Reported() const {
        std::vector<std::string> reported;
        for (const std::string& call : host.calls)
            if (call.starts_with("setThinkingDataUserProperty(")) reported.push_back(call);
        return reported;
    }
};

TEST_F(RemoteConfigRules, SwitchesHoldTheirDefaultsUntilADocumentSetsThem) {
    testing::HeadlessWorld w;
    // No Step follows the spawn, so the values are read before start-up has had a chance to fetch
    // or apply anything.
    const AndroidConfig& c = w.Spawn<AndroidConfig>("AndroidConfig");
    struct Field {
        const char* name;
        int value, expected;
    };
    const std::vector<Field> fields = {
        {"enterGameAds", c.enterGameAds, -1},
        {"tipRewardNumber", c.tipRewardNumber, 1},
        {"magicWandRewardNumber", c.magicWandRewardNumber, 1},
        {"randomRewardNUmber", c.randomRewardNUmber, 2},
        {"autoColor", c.autoColor, -1},
        {"sequinMat", c.sequinMat, -1},
        {"showCommentFrequency", c.showCommentFrequency, 0},
        {"firstShowCommentTemplateNumber", c.firstShowCommentTemplateNumber, 0},
        {"cycleShowcommentTemplateNUmber", c.cycleShowcommentTemplateNUmber, 0},
        {"interstitailInterval", c.interstitailInterval, 30},
        {"firstInShowADS", c.firstInShowADS, 0},
        {"find_initialNUmber", c.find_initialNUmber, 1},
        {"brush_initialNUmber", c.brush_initialNUmber, 1},
        {"first_initial_end_count", c.first_initial_end_count, 30},
        {"commentCompleteTemplateNumber_A", c.commentCompleteTemplateNumber_A, 4},
        {"commentDays_A", c.commentDays_A, 3},
        {"commentShowCount_B", c.commentShowCount_B, 5},
        {"commentDays_B", c.commentDays_B, 5},
        {"commentCompleteTemplateNumber_B", c.commentCompleteTemplateNumber_B, 1},
        {"commentShowRewarded", c.commentShowRewarded, 2},
        {"commentSequinSwitchCount", c.commentSequinSwitchCount, 2},
        {"grc_switch", c.grc_switch, 0},
        {"splash_first", c.splash_first, 0},
        {"CurFCMState", c.CurFCMState, 1},
        {"ab_0106_firstinterstial_a", c.ab_0106_firstinterstial_a, 100},
        {"ab_0106_firstinterstial_b", c.ab_0106_firstinterstial_b, 0},
        {"ab_0208_sharetask_a", c.ab_0208_sharetask_a, 0},
        {"ab_0208_sharetask_b", c.ab_0208_sharetask_b, 100},
        {"ab_0325_textureunlock_a", c.ab_0325_textureunlock_a, 0},
        {"ab_0325_textureunlock_b", c.ab_0325_textureunlock_b, 100},
        {"ab_0326_splashAds_a", c.ab_0326_splashAds_a, 0},
        {"ab_0326_splashAds_b", c.ab_0326_splashAds_b, 100},
        {"ab_0510_videolist_a", c.ab_0510_videolist_a, 0},
        {"ab_0510_videolist_b", c.ab_0510_videolist_b, 100},
    };
    // One assertion serves the whole table, so the field name in the message is what identifies a
    // failing row.
    for (const Field& f : fields) EXPECT_EQ(f.value, f.expected) << f.name;
    EXPECT_FALSE(c.shouldShowADS);
    EXPECT_FALSE(c.commentTF);
    for (const std::string* text : {&c.grc_system, &c.fcm_time, &c.fcmData}) EXPECT_EQ(*text, "");
    // The per-group integers have defaults such as 0 and 100, but these weight tables start empty:
    // the defaults are not mirrored into them.
    for (const AbWeights* weights :
         {&c.ab_0106_firstinterstial_Dic, &c.ab_0208_sharetask_Dic, &c.ab_0325_textureunlock_Dic,
          &c.ab_0326_splashAds_Dic, &c.ab_0510_videolist_Dic})
        EXPECT_TRUE(weights->empty());
    EXPECT_EQ(c.requestTimeoutSeconds, 4);
}

TEST_F(RemoteConfigRules, AdvertsStayOffForABuildUnderReviewOnItsStore) {
    struct Case {
        std::string channel, version;
        bool adverts;
    };
    // Adverts are held back when the build's version equals the one named for its own store.
    // Huawei 2.0.0 is above HW_V 1.9.0 and Vivo 2.0.0 is below Vivo_V 3.1.0, yet both get adverts,
    // so this is equality and not an ordering. Oppo and the empty channel have no version key and
    // get adverts.
    const std::vector<Case> cases = {
        {"Xiaomi", "2.0.0", false}, {"Oppo", "2.0.0", true},  {"Huawei", "2.0.0", true},
        {"Huawei", "1.9.0", false}, {"Vivo", "3.1.0", false}, {"Vivo", "2.0.0", true},
        {"", "2.0.0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel + " " + c.version);
        host.channel = c.channel;
        host.version = c.version;
        // Must come after the host values change and before the start, or the previous case's
        // channel and version could still be used.
        CommonUtils::ForgetCachedFacts();
        AndroidConfig& config = Idle();
        // Checked before the document is read, so a true value afterwards can be credited to
        // ReadJson.
        EXPECT_FALSE(config.shouldShowADS);
        // TipRewardNumber is quoted and inters_interver is a bare number; both must arrive as
        // integers.
        ASSERT_TRUE(config.ReadJson(
            R"({"find_initial":2,"brush_initial":3,"HW_V":"1.9.0","XM_V":"2.0.0","Vivo_V":"3.1.0",
                "TipRewardNumber":"4","inters_interver":45,"grc_switch_network":"organic"})"));
        EXPECT_EQ(config.shouldShowADS, c.adverts);
        EXPECT_EQ(config.find_initialNUmber, 2);
        EXPECT_EQ(config.brush_initialNUmber, 3);
        EXPECT_EQ(config.tipRewardNumber, 4);
        EXPECT_EQ(config.interstitailInterval, 45);
        EXPECT_EQ(config.grc_system, "organic");
        EXPECT_EQ(config.randomRewardNUmber, 2);  // not in the document
        // A count of one relies on log() beginning afresh with each start: Huawei occurs in two
        // cases, and the empty channel's text is a prefix of the line for any other channel.
        EXPECT_EQ(log().Count("tga获取平台： " + c.channel), 1);
    }
}

// The resource manager draws the player's first-run switches from what the configuration holds,
// while it lives.
TEST_F(RemoteConfigRules, TheResourceManagerReadsTheSwitchValuesOfTheLiveConfiguration) {
    AndroidConfig& config = Idle();
    const PlayerSwitchConfig& values = world->world().Use<PlayerSwitchConfig>();
    EXPECT_EQ(&values, world->world().Provided<PlayerSwitchConfig>());
    EXPECT_EQ(values.sequinMat(), -1);
    ASSERT_TRUE(config.ReadJson(
        R"({"find_initial":1,"brush_initial":1,"ABTest_SequinMat":2,"F_I_S_A":"1"})"));
    // Set on the object after values was obtained, so reading 1 back below proves that the
    // interface reads the live field and not a snapshot.
    config.enterGameAds = 1;
    EXPECT_EQ(values.sequinMat(), 2);
    EXPECT_EQ(values.firstInShowADS(), 1);
    EXPECT_EQ(values.enterGameAds(), 1);
    EXPECT_EQ(values.autoColor(), -1);
    // The provider is looked up again after a Step instead of reading through values, which came
    // from the configuration being destroyed.
    world->world().Destroy(config.gameObject());
    world->Step();
    EXPECT_EQ(world->world().Provided<PlayerSwitchConfig>(), nullptr);
}

TEST_F(RemoteConfigRules, ThePlayTimeStateFollowsTheChannelInAnyCase) {
    const std::string document =
        R"({"anti_addiction_switch":[{"channel":"HUAWEI","openFcm":0},{"channel":"huawei","openFcm":1},
            {"channel":"Oppo","openFcm":"1"}],"currencyAnti":[{"openFcm":0},{"openFcm":1}]})";
    struct Case {
        std::string channel, document;
        int state;
    };
    // Huawei matches "HUAWEI" first and takes 0; the later "huawei" entry with 1 is ignored.
    // Oppo's quoted "1" counts as 1. Vivo takes 0 from the first currencyAnti entry, not 1 from
    // the second. With both lists empty the state stays at its default of 1.
    const std::vector<Case> cases = {
        {"Huawei", document, 0},
        {"Oppo", document, 1},
        {"Vivo", document, 0},  // not listed: the first entry for every other channel
        {"Vivo", R"({"anti_addiction_switch":[],"currencyAnti":[]})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        host.channel = c.channel;
        CommonUtils::ForgetCachedFacts();
        AndroidConfig& config = Idle();
        // The notice starts in the opposite of the expected state, so the check below passes only
        // if CheckFCMState really switched it.
        notice->SetActive(c.state != 1);
        config.fcmData = c.document;
        config.CheckFCMState();
        EXPECT_EQ(config.CurFCMState, c.state);
        EXPECT_EQ(NoticeShown(), c.state == 1);
        EXPECT_EQ(log().Count("CheckFCMState-渠道：" + c.channel + "--curFcmState：" +
                              std::to_string(c.state)),
                  1);
    }
}

TEST_F(RemoteConfigRules, TheNoticeShowsOnceFcmTimeHasPassedAndAlwaysOnTaptap) {
    // A fixed noon makes the boundary exact: an fcm_time of 12:00:00 equals the present and does
    // not count as passed.
    Clock::SetNowForTesting([] { return DateTime{2024, 5, 1, 12, 0, 0}; });
    struct Case {
        std::string channel, fcmTime;
        std::optional<bool> notice;
    };
    // An empty optional means that no decision about the notice was recorded, which differs from a
    // recorded false. The date without a time, 2024-04-30, is accepted and has passed. Taptap
    // shows the notice although its date is still a day ahead.
    const std::vector<Case> cases = {
        {"Oppo", "2024-05-02 00:00:00", std::nullopt},
        {"Oppo", "2024-05-01 12:00:00", std::nullopt},  // not later yet
        {"Oppo", "2024-04-30", true},
        {"Taptap", "2024-05-02 00:00:00", true},
        {"Oppo", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel + " " + c.fcmTime);
        host.channel = c.channel;
        CommonUtils::ForgetCachedFacts();
        AndroidConfig& config = Idle();
        notice->SetActive(false);
        // The raw literal ends just inside the opening quote of fcm_time, and the last piece
        // closes the quote and the object.
        ASSERT_TRUE(config.ReadJson(R"({"find_initial":1,"brush_initial":1,"fcm_time":")" +
                                    c.fcmTime + "\"}"));
        EXPECT_EQ(config.fcm_time, c.fcmTime);
        EXPECT_EQ(config.fcmNoticeShown, c.notice);
        EXPECT_EQ(NoticeShown(), c.notice.value_or(false));
    }
    Clock::SetNowForTesting(nullptr);
}

TEST_F(RemoteConfigRules, AGroupIsTheFirstWhoseRunningSumExceedsTheDraw) {
    const AbWeights halves = {{"ab_0325_textureunlock_a", 50}, {"ab_0325_textureunlock_b", 50}};
    const AbWeights short60 = {{"x_a", 30}, {"x_b", 30}};
    const AbWeights emptyFirst = {{"x_a", 0}, {"x_b", 100}};
    // The halves have running sums 50 and 100: 49 is below 50 and gives _a, while 50 is not and
    // gives _b. The short table sums to 30 and 60, so 59 still finds x_b but 60 and above find
    // nothing. A weight of 0 leaves the sum at 0, which a draw of 0 does not fall below, so that
    // group is skipped.
    const std::vector<std::tuple<const AbWeights*, int, std::string>> cases = {
        {&halves, 0, "ab_0325_textureunlock_a"},
        {&halves, 49, "ab_0325_textureunlock_a"},
        {&halves, 50, "ab_0325_textureunlock_b"},
        {&halves, 99, "ab_0325_textureunlock_b"},
        {&short60, 59, "x_b"},
        {&short60, 60, "NotIncluded"},
        {&short60, 99, "NotIncluded"},
        {&emptyFirst, 0, "x_b"},
    };
    for (const auto& [weights, draw, group] : cases)
        EXPECT_EQ(AndroidConfig::AnalysisAbTest(*weights, draw), group) << draw;
    EXPECT_EQ(AndroidConfig::AnalysisAbTest({}, 0), "NotIncluded");
}

// The group reported follows the _a threshold, the group kept follows the weights: at a draw of
// 50 they differ.
TEST_F(RemoteConfigRules, TheReportedGroupFollowsTheThresholdAndTheKeptOneTheWeights) {
    AndroidConfig& config = Idle();
    // Setting the draw after the start is early enough, because Idle() read no A/B document and
    // the draw is made inside ReadAB_test_json.
    config.randomDraw = [] { return 50; };
    ASSERT_TRUE(config.ReadAB_test_json(AbTests(50, 50)));
    EXPECT_EQ(PlayerPrefs::GetInt("RandTotal"), 50);
    // With weights 50 and 50, the first sum of 50 does not exceed the draw of 50, so _b is kept.
    // The report below still says _a, because there a draw equal to the threshold counts as _a.
    EXPECT_EQ(PlayerPrefs::GetString("ab_0325_textureunlock"), "ab_0325_textureunlock_b");
    const auto reported = Reported();
    // One report for each test, as none had a kept group beforehand; index 2 is the third test in
    // document order.
    ASSERT_EQ(reported.size(), 5u);
    EXPECT_EQ(
        reported[2],
        R"(setThinkingDataUserProperty({"ab_0325_textureunlock":"ab_0325_textureunlock_a"}))");
    EXPECT_EQ(config.ab_0325_textureunlock_a, 50);
    EXPECT_EQ(config.ab_0325_textureunlock_Dic,
              (AbWeights{{"ab_0325_textureunlock_a", 50}, {"ab_0325_textureunlock_b", 50}}));
    EXPECT_EQ(log().Count("RandTotal() : 50"), 1);
}

// The groups are drawn at the first start that reads an A/B document and are the player's from
// then on, a draw of 0 too; later documents change the weights, never the kept groups.
TEST_F(RemoteConfigRules, TheDrawIsMadeOnceAndKept) {
    struct Case {
        int firstDraw;
        std::string groups;
    };
    const std::vector<Case> cases = {
        {37,
         "ab_0106_firstinterstial_a ab_0208_sharetask_a ab_0325_textureunlock_a "
         "ab_0326_splashAds_a ab_0510_videolist_a "},
        {80,
         "ab_0106_firstinterstial_b ab_0208_sharetask_b ab_0325_textureunlock_b "
         "ab_0326_splashAds_b ab_0510_videolist_b "},
        {0,
         "ab_0106_firstinterstial_a ab_0208_sharetask_a ab_0325_textureunlock_a "
         "ab_0326_splashAds_a ab_0510_videolist_a "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstDraw);
        // Without this, the second case would find the draw of 37 and its groups still stored and
        // would never use its own draw.
        prefs->DeleteAll();
        prefs->Flush();
        host.calls.clear();
        Serve(kAbTestFile, AbTests(50, 50));
        AndroidConfig& first = StartGame(
            [&](AndroidConfig& config) { config.randomDraw = [&] { return c.firstDraw; }; });
        EXPECT_EQ(first.abTestSource, AndroidConfig::Source::Server);
        // The fallback of -1 separates a stored draw of 0 from no draw at all, which matters for
        // the last case.
        EXPECT_EQ(PlayerPrefs::GetInt("RandTotal", -1), c.firstDraw);
        EXPECT_EQ(Groups(), c.groups);
        EXPECT_EQ(Reported().size(), 5u);

        host.calls.clear();
        // Weights of 10 and 90 with a draw of 99 would give _b throughout. Even the kept draw of
        // 37 would now fall in _b, so the first case also shows that groups are not worked out
        // again from the old draw.
        Serve(kAbTestFile, AbTests(10, 90));
        AndroidConfig& second =
            StartGame([](AndroidConfig& config) { config.randomDraw = [] { return 99; }; });
        // Proves that the second document was applied, so the unchanged groups below are not the
        // result of a failed fetch.
        EXPECT_EQ(second.ab_0510_videolist_a, 10);
        EXPECT_EQ(PlayerPrefs::GetInt("RandTotal", -1), c.firstDraw);
        EXPECT_EQ(Groups(), c.groups);
        EXPECT_TRUE(Reported().empty());
    }
}

// The start-up loader may have kept the video-list group before the first draw: it stays, and
// is not reported again.
TEST_F(RemoteConfigRules, AVideoListGroupKeptBeforeTheDrawStays) {
    PlayerPrefs::SetString("ab_0510_videolist", "ab_0510_videolist_a");
    PlayerPrefs::Save();
    // At weights 0 and 100 a draw of 20 gives _b, so the surviving _a can only be the value stored
    // above.
    Serve(kAbTestFile, AbTests(0, 100));
    StartGame([](AndroidConfig& config) { config.randomDraw = [] { return 20; }; });
    EXPECT_EQ(PlayerPrefs::GetString("ab_0510_videolist"), "ab_0510_videolist_a");
    EXPECT_EQ(PlayerPrefs::GetString("ab_0325_textureunlock"), "ab_0325_textureunlock_b");
    const auto reported = Reported();
    ASSERT_EQ(reported.size(), 4u);
    for (const std::string& call : reported) EXPECT_EQ(call.find("ab_0510"), std::string::npos);
}

TEST_F(RemoteConfigRules, ASecondConfigurationDestroysItselfAndTheFirstIsKept) {
    // Uses a world of its own because both configurations must exist before the first Step.
    testing::HeadlessWorld w;
    AndroidConfig& first = w.Spawn<AndroidConfig>("AndroidConfig");
    AndroidConfig& second = w.Spawn<AndroidConfig>("AndroidConfig");
    for (AndroidConfig* config : {&first, &second}) {
        // Both get a working client and address, so the absence of requests from the second one
        // comes from its removal and not from missing settings.
        config->webClient = &web;
        config->SetContentServer(server.Url(""));
    }
    EXPECT_EQ(AndroidConfig::Instance(), &first);
    w.Step();
    EXPECT_EQ(web.inFlight(), 3u);  // the first one's three requests; none from the second
    EXPECT_EQ(w->FindObjectsOfType<AndroidConfig>().size(), 1u);
    EXPECT_EQ(AndroidConfig::Instance(), &first);
    int scenes = 0;
    // The scene change checks that the surviving instance outlives a load; the counter confirms
    // that the scene was really entered.
    w->RegisterScene(0, "next", [&](World&) { ++scenes; });
    w->LoadScene(0);
    w.Step();
    EXPECT_EQ(scenes, 1);
    EXPECT_EQ(AndroidConfig::Instance(), &first);
}

}  // namespace
}  // namespace sparvo
