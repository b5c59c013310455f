#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace sparvo {

// On the board camera, inside its rig: holds the requested zoom (the camera's local z) and pan
// (the rig root's offset) and eases the camera towards them every frame.
class CamMovement : public Behaviour<CamMovement> {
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
};

}  // namespace sparvo
