#pragma once

#include <string>

#include "platform/engine/Event.h"

namespace sparvo {

// What the menu asks of the advert policy. Without one registered adverts are off: reward
// templates are free and no advert is asked for.
class GalleryAdverts {
public:
    static constexpr int kNormalReward = 0;
    static constexpr int kTemplateReward = 1;
    static constexpr int kEnterEditorInterstitial = 2;

    virtual ~GalleryAdverts() = default;

    virtual bool ShouldShowADS() const { return false; }
    virtual bool IsAvailableRewardVideo() const { return false; }
    // Plays a rewarded advert; the reward event names its type through RewardType().
    virtual void ShowRewarded(int /*rewardType*/) {}
    virtual int RewardType() const { return kNormalReward; }
    virtual void SetRewardType(int /*rewardType*/) {}
    virtual bool IsAviableInterstitial(const std::string& /*position*/) const { return false; }
    virtual void ShowInterstitial(int /*interstitialType*/, const std::string& /*position*/) {}
    // Raised when a rewarded advert was watched to its end, and when one was closed.
    virtual Event<>* OnWatchRewardedCompleted() { return nullptr; }
    virtual Event<>* OnCloseRewardVideo() { return nullptr; }
};

}  // namespace sparvo
