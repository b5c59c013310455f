#pragma once

#include "platform/engine/Color.h"

namespace sparvo {

// What the painting screen asks of the camera over the board. The camera registers itself with
// its world while it lives; without one, the screen's camera steps are skipped.
class BoardCamera {
public:
    // What a reset restores.
    enum GestureState { Rotate = 1, Move = 4, Scale = 8, Finish = 16 };

    virtual ~BoardCamera() = default;

    virtual void Reset(int gestureState, float resetTime) = 0;
    virtual void SetUserCanGestures(bool can) = 0;
    // Forgets the last press: no previous pan point, not painting.
    virtual void ClearPress() = 0;
    // Freezes the current stroke until the finger is lifted.
    virtual void StopPressing() = 0;
    virtual bool IsPainting() const = 0;
    virtual bool IsGeneralView() const = 0;
    virtual void SetParticleColor(Color color) = 0;
    virtual void ResetParticleColor() = 0;
};

}  // namespace sparvo
