#pragma once

#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Ray.h"
#include "platform/render/Texture.h"

namespace sparvo {

// A camera looking along its local +z. Screen points are in pixels from the bottom left of its
// target; their z is the distance in front of the camera.
class Camera : public Behaviour<Camera> {
public:
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the visible height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    bool clearToBackground = true;
    uint32_t cullingMask = 0xffffffffu;  // which object layers it shows
    float depth = 0;                     // cameras draw from low depth to high
    bool isMain = false;                 // the camera that Main() gives
    TexturePtr targetTexture;            // draws into it instead of the screen

    // The main camera of the world: the first enabled one marked main, else the first enabled.
    static Camera* Main(World& world);

    // The size of what it draws into: its target, or the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    // World point to camera space (x right, y up, z forward).
    Vector3 WorldToCameraPoint(Vector3 world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Matrix4x4 CameraToWorld() const;
};

}  // namespace sparvo
