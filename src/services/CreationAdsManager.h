#pragma once

#include "creation/CreationAdverts.h"
#include "platform/engine/Component.h"

namespace sparvo {

// The creation screen's adverts as the advert policy (GPAdsManager) plays them: the rewarded
// advert that pays for importing a photo, its events and the pending reward type. Without a
// policy adverts are off. Serves as its world's CreationAdverts while it lives.
class CreationAdsManager : public Behaviour<CreationAdsManager>, public CreationAdverts {
public:
    void Awake() override;
    void OnDestroy() override;

    bool ShouldShowADS() const override;
    bool IsAvailableRewardVideo() const override;
    void ShowRewarded(int rewardType) override;
    int RewardType() const override;
    void SetRewardType(int rewardType) override;
    Event<>* OnWatchRewardedCompleted() override;
    Event<>* OnCloseRewardVideo() override;
};

}  // namespace sparvo
