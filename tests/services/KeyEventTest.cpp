/*
 * Tests how gameplay milestones are reported according to a rule document. KeyEventMgr fetches the
 * document from a loopback server, keeps a copy in its data folder and picks the rule set that
 * fits the host's package and the stored tracker. Reported values are then compared with that set,
 * a milestone that is met goes to the host once, and meeting the last one completes the set. A
 * test prepares the server's answer before Make and calls SettleFetch before it reads the rules,
 * because the fetch ends during the world's steps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "board/painting/KeyEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/host/Clock.h"
#include "platform/host/HostBridge.h"
#include "platform/net/WebClient.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AdsManager.h"
#include "services/KeyEventMgr.h"
#include "services/KeyEventRules.h"
#include "support/HeadlessWorld.h"
#include "support/LoopbackServer.h"
#include "support/RecordingHost.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;
using testing::LoopbackServer;
using testing::RecordingHost;
using testing::TempFolder;

// The recording host's package is "com.sparvo.test".
constexpr const char* kRules = R"([
  {"id": 1, "packageName": "com.other.game",
   "campaign_a": {"id": 5, "eventHourTime": 24, "events": []}},
  {"id": 2, "packageName": "com.sparvo.test",
   "campaign_a": {"id": 7, "eventHourTime": 24, "events": [
     {"eventname": "reward_num", "eventoperators": ">=", "eventnum": 3, "limit_num": -1},
     {"eventname": "inter_ecpm", "eventoperators": ">", "eventnum": 50, "limit_num": 5},
     {"eventname": "ltv_0", "eventoperators": "~", "eventnum": 1, "limit_num": -1}]},
   "campaign_b": {"id": 8, "eventHourTime": 48, "events": [
     {"eventname": "pic_complete", "eventoperators": "=", "eventnum": 2, "limit_num": -1},
     {"eventname": "inter_num", "eventoperators": ">=", "eventnum": 1, "limit_num": -1}]}}
])";

class KeyEventRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        HostBridge::Set(&host);
        // Reads the member at each call, so assigning now is enough to move time forward.
        Clock::SetNowForTesting([this] { return now; });
        client.Attach(w.world());
    }
    void TearDown() override {
        client.Detach();
        Clock::SetNowForTesting(nullptr);
        HostBridge::Set(nullptr);
        PlayerPrefs::Use(nullptr);
    }

    // The object is kept inactive while the component gets its client, folder and server, because
    // activating it starts the fetch. Settings given later would miss that fetch.
    KeyEventMgr& Make(const std::string& contentServer) {
        GameObject& object = w->CreateObject("KeyEventMgr");
        object.SetActive(false);
        KeyEventMgr& keys = object.AddComponent<KeyEventMgr>();
        keys.webClient = &client;
        keys.dataFolder = folder.path();
        keys.SetContentServer(contentServer);
        object.SetActive(true);
        return keys;
    }
    // Steps until no request is in flight, for at most 2000 rounds with a short real pause for the
    // server, then once more so that the last answer can be taken in.
    void SettleFetch(const KeyEventMgr& keys) {
        for (int i = 0; i < 2000 && client.inFlight() > 0; ++i) {
            w.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        w.Step();
        (void)keys;
    }
    // Matches recorded calls by their beginning, up to the event name, so the operator and number
    // after it need not be spelled out.
    int Reports(const std::string& event) const {
        return host.Count("logThinkingDataEvent(BaseEventTrigger,{\"event_name\":\"" + event);
    }

    PreferenceStore prefs{":memory:"};
    RecordingHost host;
    LoopbackServer server;  // outlives the client, which closes its connections first
    HeadlessWorld w;
    WebClient client;
    TempFolder folder;
    DateTime now{2026, 3, 15, 10, 0, 0};
};

TEST_F(KeyEventRulesTest, AMilestoneIsReportedOnceAndTheLastOneCompletesTheRuleSet) {
    // Stored before Make, so the rules can be chosen as soon as they arrive, without waiting for
    // an attribution message.
    PlayerPrefs::SetString("reyunTracker", "campaign_b");
    server.Answer(KeyEventMgr::kRulesPath, 200, kRules, "application/json");
    KeyEventMgr& keys = Make(server.Url(""));
    SettleFetch(keys);
    ASSERT_TRUE(keys.curPackage);
    EXPECT_EQ(keys.allEventCount, 2);
    EXPECT_TRUE(Files::Exists(folder / "KeyEvent.db")) << "kept for the runs without network";

    KeyEvents& painting = w->Use<KeyEvents>();
    // The rule asks for exactly 2: a value of 1 reports nothing, the first 2 reports, and the
    // second 2 is dropped because the name is already stored.
    painting.KeyEvent("pic_complete", 1, -1);
    EXPECT_EQ(Reports("pic_complete"), 0);
    painting.KeyEvent("pic_complete", 2, -1);
    painting.KeyEvent("pic_complete", 2, -1);
    EXPECT_EQ(Reports("pic_complete"), 1);
    EXPECT_TRUE(host.Called(
        R"(logThinkingDataEvent(BaseEventTrigger,{"event_name":"pic_complete","event_operators":"=","event_num":2.0}))"));
    // One of the two milestones is met, so the event that marks a complete set is not due yet.
    EXPECT_FALSE(host.Called("setTrackingEvent(event_11)"));
    // "inter" is part of no reported name: only whole names count as reported.
    keys.KeyEvents("inter_num", 1, -1);
    EXPECT_EQ(Reports("inter_num"), 1);
    // The second milestone brings the count to allEventCount, 2. The set is then reported once
    // under its own id, 8, with a duration of 0 because the clock has not moved since the start.
    EXPECT_EQ(host.Count("setTrackingEvent(event_11)"), 1);
    EXPECT_TRUE(
        host.Called(R"(logThinkingDataEvent(KeyEventTrigger,{"event_id":8,"event_duration":0}))"));
    EXPECT_EQ(PlayerPrefs::GetString("KeyEventsName"), "|pic_complete|inter_num");
    EXPECT_EQ(PlayerPrefs::GetInt("KeyEventsTriggerCount"), 2);
}

TEST_F(KeyEventRulesTest, SamplesAreAveragedAndTheTimeLimitCountsWholeHours) {
    server.Answer(KeyEventMgr::kRulesPath, 200, kRules, "application/json");
    KeyEventMgr& keys = Make(server.Url(""));
    SettleFetch(keys);
    EXPECT_FALSE(keys.curPackage) << "no tracker yet: no rules";
    // The document is already there; the tracker in this message is what selects a rule set, at
    // once and without another fetch.
    AdsManager::onReyunAttribution.Invoke(R"({"spreadname":"campaign_a"})");
    ASSERT_TRUE(keys.curPackage);
    // Two entries of the document have a campaign_a, with ids 5 and 7, so 7 shows that the package
    // was matched too.
    EXPECT_EQ(keys.curPackage->id, 7);

    keys.KeyEvents("inter_ecpm", 300, 4);  // not the five samples the rule averages
    // The value is a sum over the samples: 250 / 5 = 50, and the rule wants more than 50.
    keys.KeyEvents("inter_ecpm", 250, 5);  // an average of 50 is not above 50
    EXPECT_EQ(Reports("inter_ecpm"), 0);
    keys.KeyEvents("ltv_0", 5, -1);  // an operator the rules do not know
    EXPECT_EQ(Reports("ltv_0"), 0);

    // 30 hours after the first start a 24-hour limit has passed.
    now = now.AddSeconds(30 * 3600);
    // 255 / 5 = 51 would satisfy the rule, and 3 satisfies reward_num, so the time limit alone
    // keeps both silent.
    keys.KeyEvents("inter_ecpm", 255, 5);
    keys.KeyEvents("reward_num", 3, -1);
    EXPECT_EQ(Reports("inter_ecpm"), 0);
    EXPECT_EQ(Reports("reward_num"), 0);
}

TEST_F(KeyEventRulesTest, AnUnreadableDocumentKeepsTheRulesOfTheEarlierRun) {
    PlayerPrefs::SetString("reyunTracker", "campaign_a");
    // Plays the copy an earlier run left behind; it must be there before Make, as the server
    // answers with an error.
    ASSERT_TRUE(Files::WriteAtomic(folder / "KeyEvent.db", std::string(kRules)));
    server.Answer(KeyEventMgr::kRulesPath, 500, "oops");
    KeyEventMgr& keys = Make(server.Url(""));
    SettleFetch(keys);
    ASSERT_TRUE(keys.curPackage) << "the cached rules serve when the server fails";
    // A document that is no array, or whose entry lacks its package name, is refused as a whole.
    // The rule set in use, id 7, has to stay as it was, so parsing must succeed before anything is
    // replaced.
    EXPECT_FALSE(keys.JsonDecoder(R"({"not": "an array"})"));
    EXPECT_FALSE(keys.JsonDecoder("[{\"id\": 1}]"));
    ASSERT_TRUE(keys.curPackage);
    EXPECT_EQ(keys.curPackage->id, 7);
}

// Reports are remembered by event name, so two rules for one name in a set could not be told
// apart. The reader refuses the whole document and says why in the error text.
TEST(KeyEventDocument, AnEventNamedTwiceInOneRuleSetMakesTheDocumentUnusable) {
    std::string error;
    EXPECT_FALSE(KeyEventRules::Read(R"([{"id":1,"packageName":"p","t":{"id":1,"eventHourTime":1,
        "events":[{"eventname":"a","eventoperators":">","eventnum":1,"limit_num":-1},
                  {"eventname":"a","eventoperators":"<","eventnum":1,"limit_num":-1}]}}])",
                                     &error));
    EXPECT_NE(error.find("twice"), std::string::npos);
    auto rules = KeyEventRules::Read(kRules);
    ASSERT_TRUE(rules);
    // A known package with an unknown tracker has no rule set; there is no fallback to another
    // campaign of that package.
    EXPECT_FALSE(rules->RuleSetFor("com.sparvo.test", "campaign_z"));
    EXPECT_EQ(rules->RuleSetFor("com.sparvo.test", "campaign_b")->eventHourTime, 48);
}

}  // namespace
}  // namespace sparvo
