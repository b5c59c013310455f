#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Vector3.h"

namespace sparvo {

// Spins an object by an angular velocity (degrees per frame about its own axes) that dies away
// with `angularDrag`; with `worldAndClampX` it only holds the object's pitch at 30 degrees.
class QoAngularVelocity : public Behaviour<QoAngularVelocity> {
public:
    static constexpr float kClampedPitch = 30;

    float angularDrag = 10;
    bool worldAndClampX = false;
    Vector3 angularVelocity;

    void LateUpdate() override;
    // Stops the spin and turns to the Euler angles over `resetTime` seconds.
    void AnimSetRotation(Vector3 targetRotation, float resetTime, Ease easeType);
    // Stops the spin and turns by `targetRotation` degrees about the world's axes.
    void AnimSetRotationAdd(Vector3 targetRotation, float resetTime, Ease easeType);
};

}  // namespace sparvo
