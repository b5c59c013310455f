/*
 * Checks both directions of the bridge between the game and its host, plus the splash advert
 * decision built on it. Messages posted to the AdsManager object come out as events on the next
 * frame, while the static wrappers turn calls into host calls that a recording host writes down.
 * The host pointer, the cached channel and version facts and the AdsManager events are static, so
 * the fixture resets the first two and tests remove the event handlers they add.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostMessages.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/AndroidConfig.h"
#include "services/CommonUtils.h"
#include "services/VkAnalytics.h"
#include "support/HeadlessWorld.h"
#include "support/RecordingHost.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;
using testing::RecordingHost;

class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        HostBridge::Set(&host);
        // Without this, a channel name cached by an earlier test would be returned and the count
        // of host queries below would be wrong.
        CommonUtils::ForgetCachedFacts();
        // Messages are addressed by object name, so the object must be called AdsManager for them
        // to arrive.
        w->CreateObject("AdsManager").AddComponent<AdsManager>();
    }
    // Members are destroyed after TearDown, the host before the world. Clearing the bridge here
    // keeps anything that ends with the world from reaching a destroyed host.
    void TearDown() override { HostBridge::Set(nullptr); }

    HeadlessWorld w;
    RecordingHost host;
};

TEST_F(Bridge, EveryHostMessageReachesItsEvent) {
    std::vector<std::string> heard;
    const int any =
        AdsManager::onAnyCallback.Subscribe([&](const std::string& e) { heard.push_back(e); });
    int completes = 0;
    const int complete = AdsManager::On("REWARD_COMPLETE").Subscribe([&] { ++completes; });
    std::string impression, attribution, network, id;
    // The order matters: the handlers are removed by index at the end of the test.
    const int ids[] = {
        AdsManager::onImpression.Subscribe([&](const std::string& s) { impression = s; }),
        AdsManager::onReyunAttribution.Subscribe([&](const std::string& s) { attribution = s; }),
        AdsManager::onAnalyticsNetwork.Subscribe([&](const std::string& s) { network = s; }),
        AdsManager::onGetId.Subscribe([&](const std::string& s) { id = s; })};

    HostMessages& messages = w->Service<HostMessages>();
    // The last name is not a known event and must be dropped, so three of the four are heard.
    for (const char* e : {"INIT_SUCCEED", "REWARD_OPEN", "REWARD_COMPLETE", "SOMETHING_ELSE"}) {
        messages.Post("AdsManager", "Callback", e);
    }
    messages.Post("AdsManager", "ImpressionCallback", R"({"revenue":0.01})");
    messages.Post("AdsManager", "ReyunAttributionCallback", R"({"network":"x"})");
    messages.Post("AdsManager", "AnalyticsCallback", "organic");
    messages.Post("AdsManager", "GetIDCallback", "abc");
    // No object has this name: the message costs one warning, and its REWARD_OPEN must not show up
    // as a second one in the list.
    messages.Post("Nobody", "Callback", "REWARD_OPEN");
    EXPECT_TRUE(heard.empty());  // delivered with the next frame, on the main thread
    w.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"INIT_SUCCEED", "REWARD_OPEN", "REWARD_COMPLETE"}));
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(AdsManager::isInitAdsSucceed);
    EXPECT_EQ(impression, R"({"revenue":0.01})");
    EXPECT_EQ(attribution, R"({"network":"x"})");
    EXPECT_EQ(network, "organic");
    EXPECT_EQ(id, "abc");
    EXPECT_EQ(w.log().Count("missing object \"Nobody\"", LogLevel::Warning), 1);
    // A direct call acts at once, without a frame, and a failure takes back the earlier success.
    AdsManager::Callback("INIT_FAIL");
    EXPECT_FALSE(AdsManager::isInitAdsSucceed);

    // The handlers refer to this test's local variables while the events are static, so any left
    // behind would write to dead variables in a later test.
    AdsManager::onAnyCallback.Unsubscribe(any);
    AdsManager::On("REWARD_COMPLETE").Unsubscribe(complete);
    AdsManager::onImpression.Unsubscribe(ids[0]);
    AdsManager::onReyunAttribution.Unsubscribe(ids[1]);
    AdsManager::onAnalyticsNetwork.Unsubscribe(ids[2]);
    AdsManager::onGetId.Unsubscribe(ids[3]);
}

TEST_F(Bridge, WrappersCallTheHostAndDoNothingWithoutOne) {
    AdsManager::InitAds();
    EXPECT_TRUE(AdsManager::isInitAdsSucceed);
    EXPECT_TRUE(AdsManager::HasRewardVideo());
    AdsManager::ShowRewardVideo("tip");
    AdsManager::ShowInterstitial("continue");
    AdsManager::ShowBanner();
    AdsManager::DestoryBanner();
    AdsManager::SetDownloadDialog(true);
    AdsManager::SaveMedia("ShareCanvas", "SaveCallback", "/tmp/a.png",
                          AdsManager::MediaType::Picture);
    CommonUtils::ShareNative("ShareCanvas", "ShareCallback", "/tmp/a.mp4", "分享");
    EXPECT_TRUE(host.Called("showRewardVideo(tip)"));
    EXPECT_TRUE(host.Called("showInterstitial(continue)"));
    EXPECT_TRUE(host.Called("showBanner(false)"));
    EXPECT_TRUE(host.Called("hideBanner"));
    EXPECT_TRUE(host.Called("showAppDialog(true)"));
    EXPECT_TRUE(host.Called("saveToAlbum(ShareCanvas,SaveCallback,/tmp/a.png,0)"));
    EXPECT_TRUE(host.Called("shareNative(ShareCanvas,ShareCallback,/tmp/a.mp4,分享)"));

    // Without a host, commands do nothing and queries give false or an empty string. The recorder
    // still holds its earlier calls, so a count of 1 proves the second request never reached it.
    HostBridge::Set(nullptr);
    AdsManager::ShowRewardVideo("tip");
    EXPECT_FALSE(AdsManager::HasRewardVideo());
    EXPECT_EQ(AdsManager::VersionName(), "");
    EXPECT_EQ(host.Count("showRewardVideo"), 1);
}

TEST_F(Bridge, AnalyticsSendsJsonAndClearsTheMap) {
    // Insertion order is kept, which lets the test compare the sent JSON as one exact string.
    OrderedJson props{{"pic", "rose"}, {"count", 3}};
    Analytics::SetThinkTrackEvent("pic_complete", &props);
    EXPECT_TRUE(host.Called(R"(logThinkingDataEvent(pic_complete,{"pic":"rose","count":3}))"));
    // Sending empties the caller's map, so a caller that needs the properties afterwards must keep
    // a copy.
    EXPECT_TRUE(props.empty());
    props["x"] = 1;
    Analytics::SetThinkTrackEvent("", &props);  // nothing sent, the map still emptied
    EXPECT_TRUE(props.empty());
    EXPECT_EQ(host.Count("logThinkingDataEvent"), 1);
    // A missing map still sends the event, with null as its properties; missing user properties,
    // below, send nothing.
    Analytics::SetThinkTrackEvent("no_props", nullptr);
    EXPECT_TRUE(host.Called("logThinkingDataEvent(no_props,null)"));
    Analytics::SetThinkUser(nullptr);
    EXPECT_EQ(host.Count("setThinkingDataUserProperty"), 0);
    Analytics::LogReYunEvent("");
    Analytics::LogReYunEvent("event_6");
    EXPECT_EQ(host.Count("setTrackingEvent"), 1);
    EXPECT_EQ(Analytics::getThinkDataDistinctId(), host.distinctId);
    // The channel name contains the given mark "vip", so the second key is chosen; "oppo" does not
    // and gets the first.
    EXPECT_EQ(Analytics::AppKeyFor("huawei_vip", "key1", "key2", "vip"), "key2");
    EXPECT_EQ(Analytics::AppKeyFor("oppo", "key1", "key2", "vip"), "key1");

    VkAnalytics::LogTaskEventWithPageNew("gameindex", "content", "complete", true,
                                         OrderedJson::array({{{"id", "rose"}}}));
    // An empty array is sent as an empty string, not as [], hence the nothing after the last comma
    // in the second expectation.
    VkAnalytics::LogTaskEventWithPageNew("gameindex", "content", "complete", true,
                                         OrderedJson::array());
    EXPECT_TRUE(
        host.Called(R"(logTaskEventWithPage(gameindex,content,complete,true,[{"id":"rose"}]))"));
    EXPECT_TRUE(host.Called("logTaskEventWithPage(gameindex,content,complete,true,)"));
}

TEST_F(Bridge, ChannelAndVersionAreAskedOnceKnown) {
    EXPECT_EQ(CommonUtils::GetChannelName(), "test");
    EXPECT_EQ(CommonUtils::GetChannelName(), "test");
    // Two questions but one host call: the second answer comes from the cache that SetUp cleared.
    EXPECT_EQ(host.Count("getChannelName"), 1);
    EXPECT_EQ(CommonUtils::GetVerName(), "9.9.9");
    EXPECT_EQ(CommonUtils::GetVersionCode(), 99);
    CommonUtils::ShowToast("保存成功");
    EXPECT_TRUE(host.Called("showToast(保存成功)"));
}

TEST_F(Bridge, TheSplashDecisionFollowsTheRemoteSwitchesAndTheSplashEvents) {
    // AdsManager provides this policy, so the reference is good only until that object is
    // destroyed further down.
    SplashAdvertPolicy& policy = w->Use<SplashAdvertPolicy>();
    EXPECT_FALSE(policy.shouldShowADS());  // nothing read yet: no adverts
    EXPECT_EQ(policy.splash_first(), 0);
    // Created after the policy was fetched, so the policy must look the configuration up when
    // asked instead of keeping its first answer.
    AndroidConfig& config = w->CreateObject("AndroidConfig").AddComponent<AndroidConfig>();
    config.shouldShowADS = true;
    config.splash_first = 1;
    EXPECT_TRUE(policy.shouldShowADS());
    EXPECT_EQ(policy.splash_first(), 1);

    int loaded = 0, failed = 0;
    policy.OnSplashLoaded([&] { ++loaded; });
    policy.OnSplashLoadedFailed([&] { ++failed; });
    // Each handler must run for its own event alone; the impression event raises neither count.
    for (const char* e : {"SPLASH_LOADED", "SPLASH_FAILED", "SPLASH_IMPRESSION"})
        AdsManager::Callback(e);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(failed, 1);

    // Destroying the object also withdraws the policy at once, with no frame in between.
    w->DestroyImmediate(*w->Find("AdsManager"));
    EXPECT_EQ(w->Provided<SplashAdvertPolicy>(), nullptr);
    AdsManager::Callback("SPLASH_LOADED");
    EXPECT_EQ(loaded, 1);  // the bridge took its handlers with it
}

}  // namespace
}  // namespace sparvo
