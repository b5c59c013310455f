/*
 * Spins an object by an angular velocity that dies away, or turns it with tweens. Both tween
 * methods zero the velocity first, so a leftover spin doesn't add to the turn.
 */
#include "view/QoAngularVelocity.h"

#include <algorithm>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/World.h"

namespace sparvo {

void QoAngularVelocity::LateUpdate() {
    Transform& t = transform();
    if (worldAndClampX) {
        const Vector3 angles = t.eulerAngles();
        t.SetEulerAngles({kClampedPitch, angles.y, angles.z});
    } else {
        // The whole velocity is applied each frame without delta time, so it is an angle per
        // frame.
        t.SetLocalRotation(t.localRotation() * Quaternion::Euler(angularVelocity));
    }
    // With a drag of 5 and a frame of 0.02 seconds a tenth of the velocity goes; the clamp at 1
    // keeps a long frame from reversing the spin.
    const float decay = std::clamp(world().time().deltaTime() * angularDrag, 0.0f, 1.0f);
    angularVelocity = angularVelocity + (Vector3{} - angularVelocity) * decay;
}

void QoAngularVelocity::AnimSetRotation(Vector3 targetRotation, float resetTime, Ease easeType) {
    angularVelocity = {};
    DORotate(transform(), targetRotation, resetTime)->SetEase(easeType);
}

void QoAngularVelocity::AnimSetRotationAdd(Vector3 targetRotation, float resetTime, Ease easeType) {
    angularVelocity = {};
    Ref<Transform> target(transform());
    const Quaternion from = transform().rotation();
    const Quaternion turn = Quaternion::Euler(targetRotation);
    auto progress = std::make_shared<float>(0.0f);
    // Each step is worked out from the starting rotation, so steps don't build up error. With the
    // turn on the left it acts about the world's axes, and the unclamped slerp lets an
    // overshooting ease go past 1.
    world()
        .tweens()
        .To<float>([progress] { return *progress; },
                   [progress, target, from, turn](float f) {
                       *progress = f;
                       if (Transform* t = target.Get())
                           t->SetRotation(
                               Quaternion::SlerpUnclamped(Quaternion::Identity(), turn, f) * from);
                   },
                   1.0f, resetTime, &gameObject())
        ->SetEase(easeType);
}

}  // namespace sparvo
