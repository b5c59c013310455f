#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace sparvo {

// Moves any object as the board camera's rig moves its camera: eases the object's local z towards
// `targetZ` every frame and places its parent at its starting place plus `moveAmount`.
class TargetMovement : public Behaviour<TargetMovement> {
public:
    float moveSmooth = 90;
    float targetZ = 0;
    Vector2 moveAmount;
    Vector3 rootOrigPos;

    void Start() override;
    void LateUpdate() override;

    void AnimSetMoveAmount(Vector2 to, float time);
    void AnimSetTargetZ(float to, float time);
    void StopAnim();
    void OnUpdateMoveAmount(Vector2 value) { moveAmount = value; }
    void OnUpdateTargetZ(float value) { targetZ = value; }
};

}  // namespace sparvo
