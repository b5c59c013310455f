#pragma once

namespace sparvo {

// What the painting screen asks of the completion and sequin effects.
class PaintingEffects {
public:
    virtual ~PaintingEffects() = default;

    // Plays the completion effect and everything after it; false when there is none, and the
    // screen then finishes the picture itself.
    virtual bool PlayCompleteEffect(bool /*isStart*/) { return false; }
    virtual void StartBannerShow() {}
    virtual void FlashingAreaSetUp() {}
};

}  // namespace sparvo
