#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace sparvo {

class Transform;

// A mouse-driven orbit camera for the desktop: the mouse turns the camera's parent (yaw, and a
// pitch kept within [0, 90]), the wheel brings it nearer or further (within [1.5, 100]), both
// eased. Shift turns the mouse's hold on it off and on.
class CameraOrbit : public Behaviour<CameraOrbit> {
public:
    static constexpr float kMinPitch = 0, kMaxPitch = 90;
    static constexpr float kMinDistance = 1.5f, kMaxDistance = 100;

    Ref<Transform> _XForm_Camera, _XForm_Parent;
    Vector2 _LocalRotation;  // yaw, pitch
    float _CameraDistance = 10;
    float MouseSensitivity = 4;
    float ScrollSensitvity = 2;
    float OrbitDampening = 10;
    float ScrollDampening = 6;
    bool CameraDisabled = false;

    void Start() override;
    void LateUpdate() override;

    // What the mouse did this frame: its motion and the wheel's notches.
    void Move(Vector2 motion) { motion_ = motion_ + motion; }
    void Scroll(float notches) { wheel_ += notches; }
    void ToggleDisabled() { toggle_ = !toggle_; }

private:
    Vector2 lastMouse_;
    bool mouseSeen_ = false;
    Vector2 motion_;
    float wheel_ = 0;
    bool toggle_ = false;
};

}  // namespace sparvo
