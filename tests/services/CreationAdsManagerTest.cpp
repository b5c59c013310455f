/*
 * Follows a rewarded advert from the creation screen's interface through the advert policy to the
 * host, and the host's events back to the screen's listener. A test asks the world for the
 * interface, shows an advert, then plays the host by passing events to AdsManager::Callback, with
 * the open event before the complete or close one. The reward type is static and outlives a test,
 * so the fixture resets it on both sides.
 */
#include <gtest/gtest.h>

#include "creation/CreationAdverts.h"
#include "menus/CreationListManager.h"
#include "menus/GalleryAdverts.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HostBridge.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AdsManager.h"
#include "services/AndroidConfig.h"
#include "services/CreationAdsManager.h"
#include "services/GPAdsManager.h"
#include "support/HeadlessWorld.h"
#include "support/RecordingHost.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;
using testing::RecordingHost;

// The creation screen's adverts over the real advert policy and a recording host, with the
// remote master switch and the player's own switch on.
class CreationAdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        HostBridge::Set(&host);
        w->CreateObject("AdsManager").AddComponent<AdsManager>();
        config = &w->CreateObject("AndroidConfig").AddComponent<AndroidConfig>();
        config->shouldShowADS = true;
        policy = &w->CreateObject("GPAdsManager").AddComponent<GPAdsManager>();
        policy->advertsAllowed = true;
        manager = &w->CreateObject("CreationAdsManager").AddComponent<CreationAdsManager>();
        w.Step();
        GPAdsManager::rewardType = GPAdsManager::Reward::Normal;
    }
    void TearDown() override {
        GPAdsManager::rewardType = GPAdsManager::Reward::Normal;
        HostBridge::Set(nullptr);
        PlayerPrefs::Use(nullptr);
    }

    HeadlessWorld w;
    RecordingHost host;
    PreferenceStore prefs{":memory:"};
    // These components belong to the world's objects; manager must not be used once its object is
    // destroyed, as the second test does at its end.
    AndroidConfig* config = nullptr;
    GPAdsManager* policy = nullptr;
    CreationAdsManager* manager = nullptr;
};

TEST_F(CreationAdsManagerTest, TheImportAdvertPlaysThroughThePolicyAndEndsWithItsReward) {
    CreationAdverts& adverts = w->Use<CreationAdverts>();
    // The lookup by interface has to find the fixture's own component, not another provider.
    ASSERT_EQ(&adverts, manager);
    EXPECT_TRUE(adverts.ShouldShowADS());
    EXPECT_TRUE(adverts.IsAvailableRewardVideo());
    int completes = 0;
    // The listener refers to a local counter, so it is removed below before the test returns.
    const int hook = adverts.OnWatchRewardedCompleted()->AddListener([&] { ++completes; });

    adverts.ShowRewarded(CreationAdverts::kImportReward);
    EXPECT_TRUE(host.Called("showRewardVideo(import_bg)"));
    EXPECT_EQ(adverts.RewardType(), CreationAdverts::kImportReward);
    AdsManager::Callback("REWARD_OPEN");
    AdsManager::Callback("REWARD_COMPLETE");
    EXPECT_EQ(completes, 1);
    // Completion leaves the reward type set for the feature that grants it. Resetting it through
    // the interface must reach the policy's static value, as both describe the same pending
    // reward.
    adverts.SetRewardType(CreationAdverts::kNormalReward);
    EXPECT_EQ(GPAdsManager::rewardType, GPAdsManager::Reward::Normal);

    // Closed halfway: no reward, and nothing left pending.
    adverts.ShowRewarded(CreationAdverts::kImportReward);
    // Closing instead of completing: the count stays at 1 and the type goes back to normal without
    // a call from the screen.
    AdsManager::Callback("REWARD_OPEN");
    AdsManager::Callback("REWARD_CLOSE");
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(adverts.RewardType(), CreationAdverts::kNormalReward);
    adverts.OnWatchRewardedCompleted()->RemoveListener(hook);

    // A new creation beyond the free ones is paid through the same policy.
    w->Use<GalleryAdverts>().ShowRewarded(CreationListManager::kCreationTemplateReward);
    EXPECT_TRUE(host.Called("showRewardVideo(creat_new)"));
}

TEST_F(CreationAdsManagerTest, AdvertsOffOrNoAdvertReadyAreAnsweredAsSuch) {
    CreationAdverts& adverts = w->Use<CreationAdverts>();
    host.rewardReady = false;
    EXPECT_FALSE(adverts.IsAvailableRewardVideo());
    policy->advertsAllowed = false;
    EXPECT_FALSE(adverts.ShouldShowADS());
    adverts.ShowRewarded(CreationAdverts::kImportReward);
    EXPECT_FALSE(host.Called("showRewardVideo(import_bg)"));

    // Destroying the object must also withdraw the interface, so that a later lookup gives null
    // and not a dead component. Provided is used because it can answer with null.
    w->Destroy(manager->gameObject());
    w.Step();
    EXPECT_EQ(w->Provided<CreationAdverts>(), nullptr);
}

}  // namespace
}  // namespace sparvo
