#pragma once

#include <string>

#include "platform/engine/Event.h"

namespace sparvo {

// The rewarded adverts as the painting screen's tools, chest and random reward ask for them. A
// feature sends its request, plays an advert of its reward type when one is ready, and grants on
// the completion event only while the pending type is its own, setting it back to kNormal.
// Without one registered adverts are off and every tool is free.
class RewardedAdverts {
public:
    // The reward types as the advert policy numbers them.
    static constexpr int kNormal = 0;
    static constexpr int kTip = 2;
    static constexpr int kRandomReward = 3;
    static constexpr int kBrush = 7;
    static constexpr int kTreasureChest = 8;

    // The remotely tuned numbers of the tools and their rewards.
    struct Numbers {
        int findInitial = 1;
        int brushInitial = 1;
        int tipReward = 1;
        int magicWandReward = 1;
        int randomReward = 2;
    };

    virtual ~RewardedAdverts() = default;

    virtual bool ShouldShowADS() const { return false; }
    virtual Numbers RewardNumbers() const { return {}; }
    virtual bool IsAvailableRewardVideo() const { return false; }
    // The attribution token and the analytics request of a reward button, with its placement
    // ("prop", "brush", "gift", "random").
    virtual void ReportRewardRequest(const std::string& /*placement*/) {}
    virtual void ShowRewarded(int /*rewardType*/) {}
    virtual int RewardType() const { return kNormal; }
    virtual void SetRewardType(int /*rewardType*/) {}
    // Raised when a rewarded advert was watched to its end, and when one was closed early.
    virtual Event<>* OnWatchRewardedCompleted() { return nullptr; }
    virtual Event<>* OnCloseRewardVideo() { return nullptr; }
};

}  // namespace sparvo
