/*
 * Connects the creation screen to the advert policy by forwarding each call to GPAdsManager. It
 * keeps no state: the pending reward type and both events are GPAdsManager's statics, shared with
 * the other screens.
 */
#include "services/CreationAdsManager.h"

#include "platform/engine/World.h"
#include "services/GPAdsManager.h"

namespace sparvo {

void CreationAdsManager::Awake() {
    world().Provide<CreationAdverts>(*this);
}

void CreationAdsManager::OnDestroy() {
    world().Withdraw<CreationAdverts>(*this);
}

bool CreationAdsManager::ShouldShowADS() const {
    // AdvertsOn goes by the remote switch alone when there is no policy, so the instance is
    // checked first.
    return GPAdsManager::Instance() && GPAdsManager::AdvertsOn();
}

bool CreationAdsManager::IsAvailableRewardVideo() const {
    const GPAdsManager* policy = GPAdsManager::Instance();
    return policy && policy->IsAvailableRewardVideo();
}

void CreationAdsManager::ShowRewarded(int rewardType) {
    // The number must follow the order of GPAdsManager::Reward, for example 5 for Import.
    if (GPAdsManager* policy = GPAdsManager::Instance())
        policy->ShowRewarded(static_cast<GPAdsManager::Reward>(rewardType));
}

int CreationAdsManager::RewardType() const {
    return static_cast<int>(GPAdsManager::rewardType);
}

void CreationAdsManager::SetRewardType(int rewardType) {
    GPAdsManager::rewardType = static_cast<GPAdsManager::Reward>(rewardType);
}

Event<>* CreationAdsManager::OnWatchRewardedCompleted() {
    // A static event, so the pointer is valid with or without a policy instance.
    return &GPAdsManager::OnWatchRewardedCompleted_;
}

Event<>* CreationAdsManager::OnCloseRewardVideo() {
    return &GPAdsManager::OnCloseRewardVideo_;
}

}  // namespace sparvo
