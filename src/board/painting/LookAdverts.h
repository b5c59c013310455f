#pragma once

#include "platform/engine/Event.h"

namespace sparvo {

// What the look switcher asks of the advert policy to unlock a reward look by a rewarded advert.
// The reward event itself is PaintingAdverts' OnWatchRewardedCompleted; the pending reward's type
// (Texture, 4) tells that the reward is the switcher's.
class LookAdverts {
public:
    static constexpr int kNormalReward = 0;
    static constexpr int kTextureReward = 4;

    virtual ~LookAdverts() = default;

    virtual bool IsAvailableRewardVideo() const { return false; }
    virtual void ShowRewarded(int /*rewardType*/) {}
    virtual int RewardType() const { return kNormalReward; }
    virtual void SetRewardType(int /*rewardType*/) {}
    // Raised when a rewarded advert was closed before its end.
    virtual Event<>* OnCloseRewardVideo() { return nullptr; }
};

}  // namespace sparvo
