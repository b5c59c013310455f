/*
 * Exercises the advert policy: when an interstitial or rewarded advert may run, what it asks of
 * the host and what it counts in the preferences. A test calls the policy, plays the host's part
 * with events such as REWARD_OPEN followed by REWARD_COMPLETE, then reads the recorded calls, the
 * stored counters and the fixture's two event counts. Time comes from a member that the tests
 * advance, so no test waits for an interval. The policy's events and reward type are static, which
 * is why the fixture subscribes and resets them for each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/host/HostBridge.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AdsManager.h"
#include "services/AndroidConfig.h"
#include "services/GPAdsManager.h"
#include "support/HeadlessWorld.h"
#include "support/RecordingHost.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;
using testing::RecordingHost;
using Reward = GPAdsManager::Reward;
using Interstitial = GPAdsManager::Interstitial;

// The policy over a recording host, with the remote master switch on, the player's own switch
// on, and a clock the test moves.
class Policy : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        HostBridge::Set(&host);
        w->CreateObject("AdsManager").AddComponent<AdsManager>();
        config = &w->CreateObject("AndroidConfig").AddComponent<AndroidConfig>();
        config->shouldShowADS = true;
        policy = &w->CreateObject("GPAdsManager").AddComponent<GPAdsManager>();
        policy->advertsAllowed = true;
        // Reads the member at each call, so After moves the policy's time without installing a new
        // function.
        policy->now = [this] { return clock; };
        w.Step();
        GPAdsManager::rewardType = Reward::Normal;
        completed = GPAdsManager::OnWatchRewardedCompleted_.Subscribe([this] { ++completes; });
        closed = GPAdsManager::OnCloseRewardVideo_.Subscribe([this] { ++closes; });
    }
    void TearDown() override {
        // The events are static and the handlers capture this fixture; left subscribed, they would
        // be called in a later test after it is gone.
        GPAdsManager::OnWatchRewardedCompleted_.Unsubscribe(completed);
        GPAdsManager::OnCloseRewardVideo_.Unsubscribe(closed);
        HostBridge::Set(nullptr);
        PlayerPrefs::Use(nullptr);
    }
    // The tests read the counters right after this call, without a step, so the event has to be
    // handled before it returns.
    void Host(const char* event) { AdsManager::Callback(event); }
    void After(int seconds) { clock += std::chrono::seconds(seconds); }

    HeadlessWorld w;
    RecordingHost host;
    PreferenceStore prefs{":memory:"};
    AndroidConfig* config = nullptr;
    GPAdsManager* policy = nullptr;
    GPAdsManager::Clock::time_point clock = GPAdsManager::Clock::now();
    int completes = 0, closes = 0, completed = -1, closed = -1;
};

// With an interval of 30 seconds, 20 seconds after the rewarded advert ended is too early, and 20
// + 10 = 30 is enough: the limit itself passes. A rewarded advert starts the wait for
// interstitials as well.
TEST_F(Policy, InterstitialsWaitTheIntervalAfterAnyAdvertEnds) {
    config->interstitailInterval = 30;
    EXPECT_TRUE(policy->IsAviableInterstitial("back_menu"));  // the first check of a run passes
    EXPECT_EQ(policy->backPosition, "back_menu");
    policy->ShowRewarded(Reward::Tip);
    Host("REWARD_OPEN");
    Host("REWARD_COMPLETE");
    After(20);
    EXPECT_FALSE(policy->IsAviableInterstitial("continue"));
    After(10);
    EXPECT_TRUE(policy->IsAviableInterstitial("continue"));
    EXPECT_FALSE(PlayerPrefs::GetString("LastPlayADSTime").empty());

    // The clock has not moved since the check that passed; the host's readiness alone has changed.
    host.interstitialReady = false;
    EXPECT_FALSE(policy->IsAviableInterstitial("continue"));
    policy->advertsAllowed = false;  // the player's own switch off: nothing is even asked
    // Earlier checks may have asked the host already, so the record is emptied to make the absence
    // below speak for the last check alone.
    host.calls.clear();
    EXPECT_FALSE(policy->IsAviableInterstitial("continue"));
    EXPECT_FALSE(host.Called("hasInterstitial"));
}

// The setting holds the threshold and the preference of the same name the entries so far. They are
// compared strictly: 30 entries against 30 show nothing, 31 do.
TEST_F(Policy, InterstitialsNeedEnoughPaintingEntriesAndPassTheirPlacement) {
    config->first_initial_end_count = 30;
    PlayerPrefs::SetInt("first_initial_end_count", 30);
    policy->ShowInterstitial(Interstitial::BACK_MENU);
    EXPECT_FALSE(host.Called("showInterstitial(back_menu)"));
    PlayerPrefs::SetInt("first_initial_end_count", 31);
    policy->ShowInterstitial(Interstitial::BACK_MENU);
    policy->ShowInterstitial(Interstitial::Normal);
    EXPECT_TRUE(host.Called("showInterstitial(back_menu)"));
    EXPECT_TRUE(host.Called("showInterstitial"));  // the empty placement
    // Three calls but a count of 2: the one refused at the threshold is not counted.
    EXPECT_EQ(PlayerPrefs::GetInt("showInterstitialCount"), 2);
    policy->ShowRewarded(Reward::NextOne);
    EXPECT_TRUE(host.Called("showRewardVideo(nextOne)"));
    EXPECT_EQ(PlayerPrefs::GetInt("ShowRewardedCount"), 1);
}

// A grant needs a pending advert. The first completion uses it up, so the repeated one adds
// nothing; a close drops it, so the completion that follows comes too late.
TEST_F(Policy, ARewardedAdvertGrantsOnceAndOnlyWhenWatchedToItsEnd) {
    policy->ShowRewarded(Reward::Bursh);
    EXPECT_TRUE(host.Called("showRewardVideo(bursh)"));
    Host("REWARD_OPEN");
    Host("REWARD_COMPLETE");
    Host("REWARD_COMPLETE");  // the host said it twice
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(GPAdsManager::rewardType, Reward::Bursh);  // the granting feature resets it

    policy->ShowRewarded(Reward::Tip);
    Host("REWARD_OPEN");
    Host("REWARD_CLOSE");  // closed halfway
    Host("REWARD_COMPLETE");
    EXPECT_EQ(completes, 1);
    // One close for two adverts: the one watched to its end raised no close event.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(GPAdsManager::rewardType, Reward::Normal);
}

// Five rewarded adverts and one interstitial. The shared and the rewarded counter stop at 3, while
// the interstitial has its own counter and reaches 1 on the open event alone.
TEST_F(Policy, FirstAdvertCountersStopAtThree) {
    for (int i = 0; i < 5; ++i) {
        policy->ShowRewarded(Reward::Tip);
        Host("REWARD_OPEN");
        Host("REWARD_COMPLETE");
    }
    Host("INTERSTITIAL_OPEN");
    EXPECT_EQ(PlayerPrefs::GetInt("first_two_ads"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("first_two_rewards"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("first_two_interstitials"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("anyShowAd"), 1);
}

// The confirmation stays on just where the switch is 1 and the stored value is organic. With a
// system value set, a result contained in it is stored as organic, and one that is not contained
// is stored as olduser; with none set, the result is stored as it came.
TEST_F(Policy, AttributionDecidesTheDownloadConfirmation) {
    struct Case {
        int grcSwitch;
        std::string system, result, stored;
        bool confirmationOff;
    };
    const Case cases[] = {
        {1, "", "organic", "organic", false},
        {1, "", "non_organic", "non_organic", true},
        {0, "", "organic", "organic", true},
        {1, "non_organic", "organic", "organic", false},  // a substring test
        {1, "non_organic", "toutiao", "olduser", true},
    };
    for (const Case& c : cases) {
        config->grc_switch = c.grcSwitch;
        config->grc_system = c.system;
        // Without this, the call recorded for the second row would still be found when the fourth
        // is checked.
        host.calls.clear();
        AdsManager::onReyunAttribution.Invoke(R"({"info":{"result":")" + c.result + R"("}})");
        EXPECT_EQ(PlayerPrefs::GetString("adjustNetWork"), c.stored) << c.result;
        // This key keeps the result as received, even in the last row, where the other key holds
        // olduser.
        EXPECT_EQ(PlayerPrefs::GetString("fcmNetWork"), c.result);
        EXPECT_EQ(host.Called("showAppDialog(false)"), c.confirmationOff) << c.result;
    }
    // Empty text, text that is no JSON, an array, and an info that is no object: each has to leave
    // the marker written beforehand in place.
    for (const char* unreadable : {"", "not json", "[1]", R"({"info":3})"}) {
        PlayerPrefs::SetString("adjustNetWork", "kept");
        AdsManager::onReyunAttribution.Invoke(unreadable);
        EXPECT_EQ(PlayerPrefs::GetString("adjustNetWork"), "kept") << unreadable;
    }
}

// The remote switch and the player's own are turned off one at a time, so each is seen to stop
// adverts while the other is on. The remote one also stops the availability check and the show
// call, not just the answer to ShouldShowADS.
TEST_F(Policy, AdvertsAreOffUntilBothSwitchesAreOn) {
    EXPECT_TRUE(policy->ShouldShowADS());
    config->shouldShowADS = false;
    EXPECT_FALSE(policy->ShouldShowADS());
    EXPECT_FALSE(policy->IsAvailableRewardVideo());
    policy->ShowRewarded(Reward::Tip);
    EXPECT_FALSE(host.Called("showRewardVideo(prop)"));
    config->shouldShowADS = true;
    policy->advertsAllowed = false;
    EXPECT_FALSE(policy->ShouldShowADS());
}

}  // namespace
}  // namespace sparvo
