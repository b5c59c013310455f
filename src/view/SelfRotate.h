#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace sparvo {

class Transform;

// Turns an object steadily by `rotateSpeed` degrees a second; tilting the device adds a turn
// about the view axis (the host feeds the device's attitude; it stays zero without a gyroscope).
class SelfRotate : public Behaviour<SelfRotate> {
public:
    Ref<Transform> _target;
    int space = 1;  // 1: the object's own axes, 0: the world's
    Vector3 rotateSpeed;
    float extraSpeed = 0, lastExtraSpeed = 0;
    Vector3 attitude;  // the device's attitude as Euler angles, degrees

    void Start() override;
    void Update() override;
};

}  // namespace sparvo
