#pragma once

#include "platform/engine/Event.h"

namespace sparvo {

// What the creation screen asks of the advert policy, for importing a photo. Without one
// registered adverts are off and importing is free.
class CreationAdverts {
public:
    static constexpr int kNormalReward = 0;
    static constexpr int kImportReward = 5;

    virtual ~CreationAdverts() = default;

    virtual bool ShouldShowADS() const { return false; }
    virtual bool IsAvailableRewardVideo() const { return false; }
    virtual void ShowRewarded(int /*rewardType*/) {}
    virtual int RewardType() const { return kNormalReward; }
    virtual void SetRewardType(int /*rewardType*/) {}
    // Raised when a rewarded advert was watched to its end, and when one was closed early.
    virtual Event<>* OnWatchRewardedCompleted() { return nullptr; }
    virtual Event<>* OnCloseRewardVideo() { return nullptr; }
};

}  // namespace sparvo
