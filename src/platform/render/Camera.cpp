/*
 * Converts points between the world, camera space and target pixels, and keeps each camera in its
 * world's RenderRegistry while it is enabled, which is the list Main searches. Both directions
 * share one view: CameraToWorld places it, and half the visible height at the point's depth,
 * widened by aspect(), scales it. The depth travels along as the z of the screen point, so
 * ScreenToWorldPoint needs the z that WorldToScreenPoint gave to find the same place again.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/RenderRegistry.h"

namespace sparvo {

Camera* Camera::Main(World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.Service<RenderRegistry>().cameras()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->isMain) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::OnEnable() {
    world().Service<RenderRegistry>().Add(*this);
}
void Camera::OnDisable() {
    world().Service<RenderRegistry>().Remove(*this);
}

int Camera::pixelWidth() const {
    // The screen size is held to at least 1, so that a display of zero size brings no division by
    // zero into ScreenToWorldPoint.
    return targetTexture ? targetTexture->width() : std::max(1, world().Service<Display>().width);
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : std::max(1, world().Service<Display>().height);
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

Matrix4x4 Camera::CameraToWorld() const {
    // Position and rotation only: a camera's scale does not change what it sees.
    const Transform& t = transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::One());
}

Vector3 Camera::WorldToCameraPoint(Vector3 world) const {
    return CameraToWorld().Inverse().MultiplyPoint3x4(world);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 p = WorldToCameraPoint(world);
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::kDeg2Rad) * p.z;
    const float halfWidth = halfHeight * aspect();
    // In perspective a point level with the camera has no visible height to divide by. Behind the
    // camera halfHeight is negative and mirrors the pixel, so the sign of the returned z matters
    // to a caller.
    if (halfHeight == 0) return {0, 0, p.z};
    const float ndcX = p.x / halfWidth;
    const float ndcY = p.y / halfHeight;
    return {(ndcX + 1) * 0.5f * static_cast<float>(pixelWidth()),
            (ndcY + 1) * 0.5f * static_cast<float>(pixelHeight()), p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float ndcX = screen.x / static_cast<float>(pixelWidth()) * 2 - 1;
    const float ndcY = screen.y / static_cast<float>(pixelHeight()) * 2 - 1;
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::kDeg2Rad) * screen.z;
    const Vector3 local{ndcX * halfHeight * aspect(), ndcY * halfHeight, screen.z};
    return CameraToWorld().MultiplyPoint3x4(local);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    if (orthographic) {
        const Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
        return {origin, transform().rotation() * Vector3{0, 0, 1}};
    }
    const Vector3 origin = transform().position();
    // Depth 1 serves only to get a direction; at depth 0 the point would be the origin itself.
    const Vector3 through = ScreenToWorldPoint({screen.x, screen.y, 1});
    return {origin, (through - origin).Normalized()};
}

}  // namespace sparvo
