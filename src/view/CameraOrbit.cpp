/*
 * Eases the camera each frame towards a yaw, pitch and distance set by the mouse. LateUpdate
 * applies the gathered motion to these targets unless disabled, then turns the parent and slides
 * the camera along its local z, so easing goes on while the mouse is off.
 */
#include "view/CameraOrbit.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace sparvo {

void CameraOrbit::Start() {
    _XForm_Camera = &transform();
    _XForm_Parent = transform().parent();
}

void CameraOrbit::LateUpdate() {
    if (const Input* input = world().FindService<Input>()) {
        const Vector2 mouse = input->mousePosition();
        // The first reading only sets the reference point, so the view doesn't jump.
        if (mouseSeen_) Move(mouse - lastMouse_);
        lastMouse_ = mouse;
        mouseSeen_ = true;
    }
    if (toggle_) CameraDisabled = !CameraDisabled;
    toggle_ = false;
    if (!CameraDisabled) {
        _LocalRotation.x += motion_.x * MouseSensitivity;
        _LocalRotation.y =
            std::clamp(_LocalRotation.y - motion_.y * MouseSensitivity, kMinPitch, kMaxPitch);
        // A notch counts in proportion to the distance: at 10, one notch with sensitivity 2 gives
        // 10 - 6 = 4.
        if (wheel_ != 0)
            _CameraDistance =
                std::clamp(_CameraDistance + wheel_ * ScrollSensitvity * (_CameraDistance * -0.3f),
                           kMinDistance, kMaxDistance);
    }
    // Cleared even while disabled, so motion doesn't pile up and come in later.
    motion_ = {};
    wheel_ = 0;
    const float dt = world().time().deltaTime();
    if (Transform* parent = _XForm_Parent.Get()) {
        const Quaternion to = Quaternion::Euler(_LocalRotation.y, _LocalRotation.x, 0);
        parent->SetRotation(Quaternion::Slerp(parent->rotation(), to, dt * OrbitDampening));
    }
    if (Transform* camera = _XForm_Camera.Get();
        camera && camera->localPosition().z != -_CameraDistance)
        camera->SetLocalPosition(
            {0, 0, Mathf::Lerp(camera->localPosition().z, -_CameraDistance, dt * ScrollDampening)});
}

}  // namespace sparvo
