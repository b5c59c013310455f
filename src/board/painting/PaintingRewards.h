#pragma once

namespace sparvo {

// What the painting screen asks of the treasure chest and the random reward.
class PaintingRewards {
public:
    virtual ~PaintingRewards() = default;

    virtual void ShowChestReady(int /*count*/) {}
    virtual void StartRandomRewardWatch() {}
    // A new picture: no countdown, the next one allowed, the first stage.
    virtual void PrepareRandomReward() {}
    // The watch and countdown stopped, no more rewards for this picture, a floating one gone.
    virtual void StopRandomReward() {}
    virtual void StopRandomRewardEligibility() {}
    virtual void OnCompleteReward() {}
};

}  // namespace sparvo
