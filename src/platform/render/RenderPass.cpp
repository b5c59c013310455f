#include "platform/render/RenderPass.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"

namespace sparvo {

RenderPass::RenderPass(SDL_Renderer* renderer, const Camera& camera, DrawList& list)
    : renderer_(renderer), camera_(camera), list_(list) {
    const Transform& t = camera.transform();
    worldToCamera_ = Matrix4x4::TRS(t.position(), t.rotation(), Vector3::One()).Inverse();
    width_ = static_cast<float>(camera.pixelWidth());
    height_ = static_cast<float>(camera.pixelHeight());
    aspect_ = width_ / std::max(1.0f, height_);
    if (camera.orthographic) {
        halfHeight_ = camera.orthographicSize;
    } else {
        halfHeightPerDepth_ = std::tan(camera.fieldOfView * 0.5f * Mathf::kDeg2Rad);
    }
}

float RenderPass::DepthOf(Vector3 world) const {
    return worldToCamera_.MultiplyPoint3x4(world).z;
}

bool RenderPass::Project(Vector3 world, Vector2& pixel) const {
    const Vector3 p = worldToCamera_.MultiplyPoint3x4(world);
    float halfHeight = halfHeight_;
    if (!camera_.orthographic) {
        if (p.z < camera_.nearClipPlane) return false;
        halfHeight = halfHeightPerDepth_ * p.z;
    }
    const float ndcX = p.x / (halfHeight * aspect_);
    const float ndcY = p.y / halfHeight;
    pixel = {(ndcX + 1) * 0.5f * width_, (1 - ndcY) * 0.5f * height_};
    return true;
}

void RenderPass::AddWorldQuad(SDL_Texture* texture, BlendMode blend, const Vector3 (&corners)[4],
                              const Vector2 (&uvs)[4], Color color) {
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i) {
        if (!Project(corners[i], v[i].position)) return;
        v[i].color = color;
        v[i].uv = uvs[i];
    }
    list_.AddQuad(texture, blend, v);
}

void RenderPass::AddPixelQuad(SDL_Texture* texture, BlendMode blend, Vector2 topLeft, Vector2 size,
                              Color color) {
    const Vector2 at{std::round(topLeft.x), std::round(topLeft.y)};
    DrawVertex v[4] = {{{at.x, at.y + size.y}, color, {0, 1}},
                       {{at.x + size.x, at.y + size.y}, color, {1, 1}},
                       {{at.x + size.x, at.y}, color, {1, 0}},
                       {at, color, {0, 0}}};
    list_.AddQuad(texture, blend, v);
}

void RenderPass::FlushOverlays() {
    auto overlays = std::move(overlays_);
    overlays_.clear();
    for (auto& draw : overlays) draw();
}

}  // namespace sparvo
