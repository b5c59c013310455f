/*
 * Applies two stored targets to the transforms each LateUpdate: the object's depth and its
 * parent's offset. The tweens change only those values, so Start must first record where both
 * began.
 */
#include "view/TargetMovement.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace sparvo {

void TargetMovement::Start() {
    // Starting at the present depth means nothing moves until a new target is set.
    targetZ = transform().localPosition().z;
    if (Transform* root = transform().parent()) rootOrigPos = root->position();
}

void TargetMovement::LateUpdate() {
    const float z = transform().localPosition().z;
    // At the default 90, a frame of 1/180 s covers half the remaining way, and one of 1/60 s is
    // clamped from 1.5 to 1 and arrives at once.
    const float t = std::clamp(world().time().deltaTime() * moveSmooth, 0.0f, 1.0f);
    transform().SetLocalPosition({0, 0, Mathf::Lerp(z, targetZ, t)});
    if (Transform* root = transform().parent())
        root->SetPosition(
            {rootOrigPos.x + moveAmount.x, rootOrigPos.y + moveAmount.y, rootOrigPos.z});
}

void TargetMovement::AnimSetMoveAmount(Vector2 to, float time) {
    // The callbacks check this reference, so they do nothing once the component is gone.
    Ref<TargetMovement> self(this);
    world()
        .tweens()
        .To<Vector2>([self] { return self ? self->moveAmount : Vector2{}; },
                     [self](Vector2 v) {
                         if (self) self->OnUpdateMoveAmount(v);
                     },
                     to, time, &gameObject())
        ->SetEase(Ease::OutQuad);
}

void TargetMovement::AnimSetTargetZ(float to, float time) {
    Ref<TargetMovement> self(this);
    world()
        .tweens()
        .To<float>([self] { return self ? self->targetZ : 0.0f; },
                   [self](float z) {
                       if (self) self->OnUpdateTargetZ(z);
                   },
                   to, time, &gameObject())
        ->SetEase(Ease::OutQuad);
}

void TargetMovement::StopAnim() {
    world().tweens().KillTweens(gameObject());
}

}  // namespace sparvo
