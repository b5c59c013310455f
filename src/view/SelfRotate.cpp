/*
 * Turns the remembered transform each frame by a steady part scaled by frame time plus an
 * attitude-derived angle, of which only the change is applied.
 */
#include "view/SelfRotate.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "view/Turn.h"

namespace sparvo {

void SelfRotate::Start() {
    _target = &transform();
}

void SelfRotate::Update() {
    Transform* target = _target.Get();
    if (!target) return;
    extraSpeed = 4 * (attitude.x + attitude.y + attitude.z);
    const Vector3 turn =
        rotateSpeed * world().time().deltaTime() + Vector3{0, 0, 1} * (extraSpeed - lastExtraSpeed);
    Turn::By(*target, turn, space);
    // With attitude sums 7 then 10, extraSpeed goes from 28 to 40 and adds 12 degrees once.
    lastExtraSpeed = extraSpeed;
}

}  // namespace sparvo
