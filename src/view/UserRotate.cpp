/*
 * Turns a transform as the pointer drags: vertical movement about x, horizontal about y.
 */
#include "view/UserRotate.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "view/Turn.h"

namespace sparvo {

void UserRotate::Start() {
    _target = &transform();
}

void UserRotate::OnPointerDown(PointerEventData&) {
    myState = State::Rotating;
}

void UserRotate::OnPointerUp(PointerEventData&) {
    myState = State::Normal;
}

void UserRotate::OnDrag(PointerEventData& e) {
    // An assigned target comes before the object's own transform.
    Transform* turned = target ? target.Get() : _target.Get();
    if (!turned) return;
    const float length = std::sqrt(rotateSpeed.x * rotateSpeed.x + rotateSpeed.y * rotateSpeed.y +
                                   rotateSpeed.z * rotateSpeed.z);
    // A zero speed has no direction and would divide by zero.
    if (length <= 0) return;
    // Only the direction counts: (3, 4, 0) gives weights 0.6 and 0.8, as does (6, 8, 0).
    const Vector3 n = rotateSpeed * (1 / length);
    Turn::By(*turned,
             {std::abs(n.x) * e.delta.y * rotateSensitivity,
              -std::abs(n.y) * e.delta.x * rotateSensitivity, 0},
             space);
}

}  // namespace sparvo
