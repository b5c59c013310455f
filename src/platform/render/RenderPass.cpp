/*
 * Turns what one camera sees into quads in target pixels and hands them to a shared draw list. The
 * constructor takes the camera's matrix and lens values once, so a camera moved later needs a new
 * pass. World quads are projected and go straight to the list, while overlay quads wait in the
 * pass until FlushOverlays adds them after the rest. Textures are resolved to device copies
 * through a lookup kept for the pass.
 */
#include "platform/render/RenderPass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"

namespace sparvo {

namespace {

// What a pass's mapping from world points to pixels is made of.
struct ProjectionValues {
    Matrix4x4 worldToCamera;
    float halfHeightPerDepth, halfHeight, aspect, width, height, nearClipPlane;
    bool orthographic;

    bool operator==(const ProjectionValues& o) const {
        return worldToCamera.m == o.worldToCamera.m && halfHeightPerDepth == o.halfHeightPerDepth &&
               halfHeight == o.halfHeight && aspect == o.aspect && width == o.width &&
               height == o.height && nearClipPlane == o.nearClipPlane &&
               orthographic == o.orthographic;
    }
};

// The same number for the same values while they are among the last few asked for; a new one
// for others.
uint32_t ProjectionNumber(const ProjectionValues& values) {
    struct Known {
        ProjectionValues values;
        uint32_t number;
    };
    static std::vector<Known> known;
    static uint32_t last = 0;
    constexpr size_t kKept = 8;
    auto it = std::find_if(known.begin(), known.end(),
                           [&](const Known& k) { return k.values == values; });
    if (it != known.end()) return it->number;
    // Zero is skipped when the counter wraps, since no projection may be 0.
    if (++last == 0) ++last;
    // The oldest added goes first, as a hit does not move its entry: with eight known, a ninth set
    // of values pushes out the first, which gets a new number when asked for again.
    if (known.size() >= kKept) known.erase(known.begin());
    known.push_back({values, last});
    return last;
}

}  // namespace

RenderPass::RenderPass(SDL_Renderer* renderer, const Camera& camera, DrawList& list)
    : renderer_(renderer), camera_(camera), list_(list) {
    const Transform& t = camera.transform();
    // The scale is taken as one, so a scaled camera object neither shrinks nor stretches the view.
    worldToCamera_ = Matrix4x4::TRS(t.position(), t.rotation(), Vector3::One()).Inverse();
    width_ = static_cast<float>(camera.pixelWidth());
    height_ = static_cast<float>(camera.pixelHeight());
    aspect_ = width_ / std::max(1.0f, height_);
    orthographic_ = camera.orthographic;
    nearClipPlane_ = camera.nearClipPlane;
    if (camera.orthographic) {
        halfHeight_ = camera.orthographicSize;
    } else {
        // The field of view is the full vertical angle: 90 degrees gives about 1, so at depth 5
        // the view reaches 5 units above and below its center. The branch not taken leaves its
        // field at 0, so an unused lens setting does not change the projection number.
        halfHeightPerDepth_ = std::tan(camera.fieldOfView * 0.5f * Mathf::kDeg2Rad);
    }
    projection_ = ProjectionNumber({worldToCamera_, halfHeightPerDepth_, halfHeight_, aspect_,
                                    width_, height_, nearClipPlane_, orthographic_});
}

// Stops at the first corner that fails, leaving the later pixels unset, so they may be used only
// on true.
bool RenderPass::ProjectQuad(const Vector3 (&corners)[4], Vector2 (&pixels)[4]) const {
    for (int i = 0; i < 4; ++i)
        if (!Project(corners[i], pixels[i])) return false;
    return true;
}

void RenderPass::AddWorldQuad(SDL_Texture* texture, BlendMode blend, const Vector3 (&corners)[4],
                              const Vector2 (&uvs)[4], Color color) {
    Vector2 pixels[4];
    // A quad with one corner behind the near plane is dropped whole, not clipped.
    if (ProjectQuad(corners, pixels)) list_.AddQuad(texture, blend, pixels, uvs, color);
}

namespace {

// The corners of a texture drawn unscaled, its top left on a whole target pixel.
void PixelCorners(Vector2 topLeft, Vector2 size, Vector2 (&pixels)[4]) {
    // Only the corner is rounded, not the size: a top left of (10.4, 20.6) with size 8 by 8 starts
    // at (10, 21) and ends at (18, 29).
    const Vector2 at{std::round(topLeft.x), std::round(topLeft.y)};
    pixels[0] = {at.x, at.y + size.y};
    pixels[1] = {at.x + size.x, at.y + size.y};
    pixels[2] = {at.x + size.x, at.y};
    pixels[3] = at;
}

constexpr Vector2 kWholeTexture[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

}  // namespace

void RenderPass::AddPixelQuad(SDL_Texture* texture, BlendMode blend, Vector2 topLeft, Vector2 size,
                              Color color) {
    Vector2 pixels[4];
    PixelCorners(topLeft, size, pixels);
    list_.AddQuad(texture, blend, pixels, kWholeTexture, color);
}

void RenderPass::AddOverlayQuad(SDL_Texture* texture, BlendMode blend, const Vector2 (&pixels)[4],
                                const Vector2 (&uvs)[4], Color color) {
    overlays_.push_back({texture,
                         blend,
                         {pixels[0], pixels[1], pixels[2], pixels[3]},
                         {uvs[0], uvs[1], uvs[2], uvs[3]},
                         color});
}

void RenderPass::AddOverlayPixelQuad(SDL_Texture* texture, BlendMode blend, Vector2 topLeft,
                                     Vector2 size, Color color) {
    Vector2 pixels[4];
    PixelCorners(topLeft, size, pixels);
    AddOverlayQuad(texture, blend, pixels, kWholeTexture, color);
}

void RenderPass::FlushOverlays() {
    for (const OverlayQuad& quad : overlays_)
        list_.AddQuad(quad.texture, quad.blend, quad.pixels, quad.uvs, quad.color);
    overlays_.clear();
}

void RenderPass::Discard() {
    list_.Discard();
    overlays_.clear();
}

SDL_Texture* RenderPass::DeviceTexture(Texture& texture) {
    if (!deviceCopies_.empty() && deviceCopies_.back().texture == &texture)
        return deviceCopies_.back().device;
    auto known = std::find_if(deviceCopies_.begin(), deviceCopies_.end(),
                              [&](const DeviceCopy& copy) { return copy.texture == &texture; });
    // Copied before the erase, which invalidates the iterator. Its new place at the back lets a
    // repeated lookup return at once; a null is kept too, so a failed copy is not tried again in
    // this pass.
    const DeviceCopy copy{
        &texture, known != deviceCopies_.end() ? known->device : texture.DeviceTexture(renderer_)};
    if (known != deviceCopies_.end()) deviceCopies_.erase(known);
    deviceCopies_.push_back(copy);
    return copy.device;
}

SDL_Texture* RenderPass::DeviceTexture(const TexturePtr& texture) {
    SDL_Texture* device = DeviceTexture(*texture);
    if (!usedTextures_) return device;
    const auto noted = [&](const UsedTexture& used) { return used.texture == texture; };
    // Later lookups leave the first note as it was, with the pixels version of that moment.
    if (std::find_if(usedTextures_->rbegin(), usedTextures_->rend(), noted) ==
        usedTextures_->rend())
        usedTextures_->push_back({texture, device, texture->pixelsVersion()});
    return device;
}

}  // namespace sparvo
