/*
 * Checks what the analytics send, by reading back the calls that a recording host has written down
 * as text. The tests report through services taken from the world or through the catalogue itself,
 * and Sent and UserProperties pick the matching host calls and parse the JSON in them. Counters
 * and one-time marks must survive a restart, so they are kept in a preference file that Start
 * opens again. Start replaces the world, the store and the catalogue, so a service taken from the
 * old world has to be fetched anew.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/painting/PaintingAnalytics.h"
#include "board/painting/ToolAnalytics.h"
#include "catalog/screens/RewardEvents.h"
#include "creation/CreationAnalytics.h"
#include "platform/codec/Json.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HostBridge.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AdsManager.h"
#include "services/CommonUtils.h"
#include "services/TrackThinkEvent.h"
#include "support/HeadlessWorld.h"
#include "support/RecordingHost.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;
using testing::RecordingHost;
using testing::TempFolder;

// The catalogue over a recording host and a preference store kept in a file, so that a test can
// start the game again.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // The host has to be set before Start, because the first start already sends events such
        // as first_open. Cached facts are dropped first, so that nothing read from another test's
        // host is left.
        HostBridge::Set(&host);
        CommonUtils::ForgetCachedFacts();
        Start();
    }
    void TearDown() override {
        // The world goes first, while the preferences and the host can still answer it.
        // PlayerPrefs lets go of the store before the store is freed.
        world.reset();
        PlayerPrefs::Use(nullptr);
        prefs.reset();
        HostBridge::Set(nullptr);
    }

    // One start of the app: a fresh world with the catalogue over the kept preferences.
    void Start() {
        world.reset();
        // The new store is built before the assignment frees the old one, so both have the same
        // file open for a moment. The flush makes sure that the new one finds what the last start
        // wrote. The new world is made only after PlayerPrefs points to the new store.
        if (prefs) prefs->Flush();
        prefs = std::make_unique<PreferenceStore>(folder / "prefs.db");
        PlayerPrefs::Use(prefs.get());
        world = std::make_unique<HeadlessWorld>();
        catalogue = &world->Spawn<TrackThinkEvent>("TrackThinkEvent");
        world->Step();
    }

    // The properties of each sending of an event, in order.
    std::vector<OrderedJson> Sent(const std::string& event) const {
        std::vector<OrderedJson> sent;
        // The comma after the name keeps a longer name with the same beginning from matching.
        const std::string prefix = "logThinkingDataEvent(" + event + ",";
        for (const std::string& call : host.calls) {
            if (!call.starts_with(prefix)) continue;
            // Between the prefix and the closing parenthesis stands the JSON; the 1 taken off is
            // that parenthesis.
            const std::string json = call.substr(prefix.size(), call.size() - prefix.size() - 1);
            // Properties that do not parse are kept as null, so the number of sendings stays
            // right. Null is also what the tests expect for an event sent without properties.
            sent.push_back(JsonText::ParseOrdered(json).value_or(OrderedJson()));
        }
        return sent;
    }
    // The values given to one user property, in the order they were sent, so a counter set twice
    // reads as 1, 2. Calls that do not parse or that set other properties are left out.
    std::vector<OrderedJson> UserProperties(const std::string& name) const {
        std::vector<OrderedJson> sent;
        const std::string prefix = "setThinkingDataUserProperty(";
        for (const std::string& call : host.calls) {
            if (!call.starts_with(prefix)) continue;
            auto json =
                JsonText::ParseOrdered(call.substr(prefix.size(), call.size() - 1 - prefix.size()));
            if (json && json->contains(name)) sent.push_back((*json)[name]);
        }
        return sent;
    }

    // The template reported by most tests. Its activeTime and index come back in the JSON as
    // upadte_time and position, with their values unchanged.
    static ItemData Guitar() {
        ItemData item;
        item.picName = "guitar";
        item.templateType = TemplateType::Reward;
        item.activeTime = "12/23/2026";
        item.isNew = true;
        item.index = 3;
        return item;
    }

    RecordingHost host;
    TempFolder folder;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<HeadlessWorld> world;
    // Owned by the world and set again by each Start; it dangles as soon as that world is reset.
    TrackThinkEvent* catalogue = nullptr;
};

TEST_F(Catalogue, ThePaintingScreenReportsOpeningCompletionAndExitWithTheTemplate) {
    PlayerPrefs::SetString("CurrentTemplate_picName", "guitar");
    PaintingAnalytics& screen = (*world)->Use<PaintingAnalytics>();
    screen.TemplateEvent("UpLoadStartEditor", Guitar());
    screen.OpenTemplate();
    // Finishing twice tells the event sent each time, complete, from the one sent once,
    // first_complete, and lets the complete_template count go from 1 to 2.
    for (int completion = 0; completion < 2; ++completion) {
        screen.TemplateEvent("UpLoadUserCompleteTemplate", Guitar());
        screen.TemplateEvent("First_complete", Guitar());
        screen.TemplateEvent("UpLoadComplete", Guitar());
    }
    screen.AppExit("share");

    // The dumps are compared as text, so the order of the keys counts too. The key upadte_time has
    // to be spelled as it is sent.
    const OrderedJson block =
        JsonText::ParseOrdered(
            R"({"id":"guitar","template_type":"reward","upadte_time":"12/23/2026","is_new":true,)"
            R"("position":3,"test_template":true})")
            .value();
    ASSERT_EQ(Sent("start_editor").size(), 1u);
    EXPECT_EQ(Sent("start_editor")[0].dump(), block.dump());
    ASSERT_EQ(Sent("complete").size(), 2u);
    EXPECT_EQ(Sent("complete")[0].dump(), block.dump()) << "no isFreeModel when it is false";
    EXPECT_EQ(Sent("complete")[1].dump(), Sent("complete")[0].dump());
    EXPECT_EQ(UserProperties("open_template").size(), 1u);
    EXPECT_EQ(UserProperties("complete_template"), (std::vector<OrderedJson>{1, 2}));
    EXPECT_EQ(Sent("first_complete").size(), 1u);
    ASSERT_EQ(Sent("app_end").size(), 1u);
    EXPECT_EQ(Sent("app_end")[0].dump(), R"({"end_position":"share"})");

    // The third completion of this test, hence index 2 below. The flag appears only when it is
    // true.
    catalogue->UpLoadComplete(TrackThinkEvent::Template::Of(Guitar()), true);
    EXPECT_EQ(Sent("complete")[2]["isFreeModel"], true);
    // Each choice raises the frequency by one. It begins at 1 because the preference file is new
    // for each test.
    for (int frequency : {1, 2, 3}) {
        catalogue->UpLoadChooseTemplate(TrackThinkEvent::Template::Of(Guitar()));
        EXPECT_EQ(Sent("choose_template").back()["frequency"], frequency);
    }
}

TEST_F(Catalogue, RewardsAreReportedWhenAskedForAndWhenGranted) {
    RewardEvents& rewards = (*world)->Use<RewardEvents>();
    rewards.RewardRequested("template");
    // The first argument goes into reward_show, the second into reward_show_first. Their different
    // spelling shows which one was used. The second reward is no longer the first, so it adds no
    // further reward_show_first.
    rewards.RewardShown("texture", "textrue");
    rewards.RewardShown("template", "");

    EXPECT_TRUE(host.Called("setTrackingEvent(event_6)"));
    ASSERT_EQ(Sent("reward_request").size(), 1u);
    EXPECT_EQ(Sent("reward_request")[0].dump(), R"({"reward_position":"template"})");
    ASSERT_EQ(Sent("reward_show").size(), 2u);
    EXPECT_EQ(Sent("reward_show")[0].dump(), R"({"reward_position":"texture"})");
    // The first reward of a fresh install, once, with its token and second event.
    ASSERT_EQ(Sent("reward_show_first").size(), 1u);
    EXPECT_EQ(Sent("reward_show_first")[0].dump(), R"({"reward_position":"textrue"})");
    EXPECT_EQ(host.Count("setTrackingEvent(reward_1)"), 1);
    EXPECT_EQ(Sent("reward_show_1").size(), 1u);
    // Only rewards shown are counted; the request before them does not raise the frequency.
    EXPECT_EQ(UserProperties("reward_frequency"), (std::vector<OrderedJson>{1, 2}));
}

TEST_F(Catalogue, OneTimeEventsAreSentOnceAcrossRestartsAndNeverAfterAnUpdate) {
    // Sent by the Start in SetUp, before the test has done anything.
    EXPECT_EQ(Sent("first_open").size(), 1u);
    EXPECT_EQ(Sent("first_open")[0].dump(), "null");
    (*world)->Use<PaintingAnalytics>().TemplateEvent("First_start_editor", Guitar());
    EXPECT_EQ(Sent("first_start_editor").size(), 1u);

    // Drops the calls of the first start, so the checks below see the second one alone.
    host.calls.clear();
    Start();
    (*world)->Use<PaintingAnalytics>().TemplateEvent("First_start_editor", Guitar());
    EXPECT_TRUE(Sent("first_open").empty());
    EXPECT_TRUE(Sent("first_start_editor").empty());
    EXPECT_FALSE(host.Called("setTrackingEvent(start_editor_1)"));

    // A new version: the first-time events of the old one are not sent, even those never sent.
    host.calls.clear();
    host.version = "10.0.0";
    // The version may be among the cached facts, so they are dropped before the start that has to
    // notice the new one.
    CommonUtils::ForgetCachedFacts();
    Start();
    catalogue->Interstitial_show_first("back_menu");
    catalogue->First_complete(TrackThinkEvent::Template::Of(Guitar()));
    EXPECT_TRUE(Sent("interstitial_show_first").empty());
    EXPECT_TRUE(Sent("first_complete").empty());
    ASSERT_FALSE(UserProperties("version").empty());
    EXPECT_EQ(UserProperties("version").back(), "10.0.0");
    // The install version stays at the one the first start saw, while the version property moves
    // on.
    EXPECT_EQ(UserProperties("install_version").back(), "9.9.9");
}

TEST_F(Catalogue, ImpressionsReportTheirRevenueAndMalformedOnesAreIgnored) {
    // Builds the JSON of one impression. The ecpm is passed as text, as in the events expected
    // below.
    const auto impression = [](const char* type, const char* ecpm) {
        return std::string(R"({"adtype":")") + type +
               R"(","networkName":"pangle","instanceID":"7","ecpm":")" + ecpm +
               R"(","scenes":"back_menu"})";
    };
    // The event is static, so the test can raise it without an AdsManager. The catalogue has been
    // listening since its start.
    AdsManager::onImpression.Invoke(impression("inter", "12.5"));
    AdsManager::onImpression.Invoke(impression("inter", "7.5"));
    AdsManager::onImpression.Invoke(impression("banner", "40"));
    AdsManager::onImpression.Invoke("{\"adtype\":");
    AdsManager::onImpression.Invoke(R"({"adtype":"reward","networkName":"未知","ecpm":"1"})");

    // The two inter impressions add up: 12.5 + 7.5 = 20. The banner's 40 goes into neither total,
    // and the cut-off JSON counts nowhere. The reward from the unknown network still counts,
    // although it is not sent.
    EXPECT_EQ(PlayerPrefs::GetInt("interIndex"), 2);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("totalEcpm"), 20);
    EXPECT_EQ(PlayerPrefs::GetInt("rewardIndex"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("rewardtotalEcpm"), 1);
    const auto sent = Sent("ads_information_event");
    ASSERT_EQ(sent.size(), 3u) << "the malformed and the unknown network are not sent";
    EXPECT_EQ(sent[0].dump(), R"({"adtype":"inter","networkName":"pangle","instanceID":"7",)"
                              R"("ecpm":"12.5","scenes":"back_menu"})");
}

TEST_F(Catalogue, AnEventWithAnEmptyNameIsNotSentAndItsMapIsEmptiedAnyway) {
    host.calls.clear();
    catalogue->PlainEvent("");
    catalogue->UpLoadSettingClick("music");
    // Two events were asked for, but only the one with a name is logged.
    EXPECT_EQ(host.Count("logThinkingDataEvent"), 1);
    EXPECT_EQ(Sent("setting_click")[0].dump(), R"({"witch_click":"music"})");
    catalogue->UpLoadClickChangeShareTheme();
    EXPECT_EQ(Sent("share_change_theme")[0].dump(), "null") << "the map was emptied by the send";
}

TEST_F(Catalogue, AFinishedCreationIsReportedAsATaskAndAsAFreeModelCompletion) {
    CreationAnalytics& creation = (*world)->Use<CreationAnalytics>();
    creation.Complete(CreationItemData{.name = "5", .index = 5}, true, false);
    creation.ListCounts(3, 120);

    const std::string today = TrackThinkEvent::Today();
    // The two reports of one completion differ in form: the task has update_time, pos and flags as
    // text, the event has upadte_time, position and real booleans. Both spellings have to stay as
    // they are in the expected texts.
    ASSERT_EQ(host.Count("logTaskEventWithPage(gameindex,content,complete,"), 1);
    EXPECT_TRUE(
        host.Called("logTaskEventWithPage(gameindex,content,complete,true,"
                    R"([{"source":"","module_type":"reward","id":"5","is_new":"-1",)"
                    R"("update_time":")" +
                    today + R"(","is_test":"-1","pos":5}]))"));
    ASSERT_EQ(Sent("complete").size(), 1u);
    EXPECT_EQ(Sent("complete")[0].dump(),
              R"({"id":"5","template_type":"reward","upadte_time":")" + today +
                  R"(","is_new":true,"position":5,"isFreeModel":true,"test_template":false})");
    // The two numbers given to ListCounts arrive as separate user properties.
    EXPECT_EQ(UserProperties("creation_canvas"), std::vector<OrderedJson>{3});
    EXPECT_EQ(UserProperties("creation_sequins_count"), std::vector<OrderedJson>{120});
}

TEST_F(Catalogue, TheWandNamesEveryTemplateTypeAndGrantsSayWhereTheyCameFrom) {
    ToolAnalytics& tools = (*world)->Use<ToolAnalytics>();
    ItemData item = Guitar();
    for (TemplateType type : {TemplateType::Free, TemplateType::Reward, TemplateType::IAP}) {
        item.templateType = type;
        tools.ToolUsed("brush", item);
    }
    // The item still has the IAP type from the last round of the loop, which the brush reports as
    // iap and the find tool as free.
    tools.ToolUsed("find", item);
    tools.ChargesGranted("brush", "guitar", "gift", 2);
    tools.ChestOpened(4);

    std::vector<std::string> types;
    for (const OrderedJson& sent : Sent("use_brush")) types.push_back(sent["template_type"]);
    // Sent keeps the order of the calls, so the names line up with the types in the loop above.
    EXPECT_EQ(types, (std::vector<std::string>{"free", "reward", "iap"}));
    EXPECT_EQ(Sent("use_find")[0]["template_type"], "free") << "the find tool knows two types";
    EXPECT_EQ(Sent("get_brush")[0].dump(),
              R"({"id":"guitar","get_position":"gift","get_number":2})");
    // Opening a chest sends two events, the click and the gift, and the number passed in goes out
    // as times.
    EXPECT_EQ(Sent("click_gift").size(), 1u);
    EXPECT_EQ(Sent("get_gift")[0].dump(), R"({"times":4})");
}

}  // namespace
}  // namespace sparvo
