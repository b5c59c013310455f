#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Matrix4x4.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;

namespace sparvo {

// One camera drawing into one target: projects world geometry to the target's pixels and
// gathers it for batching. Overlays (numbers on sequins) are drawn after the other geometry of
// the same sorting layer and order, so that they batch together.
class RenderPass {
public:
    RenderPass(SDL_Renderer* renderer, const Camera& camera, DrawList& list);

    SDL_Renderer* device() const { return renderer_; }
    const Camera& camera() const { return camera_; }
    // Names how this pass maps world points to pixels: passes that map alike have the same
    // projection, so pixels worked out in one hold in the other (never 0).
    uint32_t projection() const { return projection_; }
    DrawList& list() { return list_; }

    // A point through a matrix, as Matrix4x4::MultiplyPoint3x4 does, inline: a board's sprites
    // take eight each frame.
    static Vector3 Through(const Matrix4x4& m, Vector3 p) {
        return {m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12],
                m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
                m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14]};
    }

    // The target pixel (from the top left) of a world point; false behind the near plane.
    bool Project(Vector3 world, Vector2& pixel) const {
        const Vector3 p = Through(worldToCamera_, world);
        float halfHeight = halfHeight_;
        if (!orthographic_) {
            if (p.z < nearClipPlane_) return false;
            halfHeight = halfHeightPerDepth_ * p.z;
        }
        const float ndcX = p.x / (halfHeight * aspect_);
        const float ndcY = p.y / halfHeight;
        pixel = {(ndcX + 1) * 0.5f * width_, (1 - ndcY) * 0.5f * height_};
        return true;
    }
    float DepthOf(Vector3 world) const { return Through(worldToCamera_, world).z; }
    // The target pixels of four world corners; false when one is behind the near plane.
    bool ProjectQuad(const Vector3 (&corners)[4], Vector2 (&pixels)[4]) const;
    // A textured quad of four world corners (counter-clockwise from the bottom left).
    void AddWorldQuad(SDL_Texture* texture, BlendMode blend, const Vector3 (&corners)[4],
                      const Vector2 (&uvs)[4], Color color);
    // A texture drawn unscaled, its top left on a whole target pixel: one texel to one pixel.
    void AddPixelQuad(SDL_Texture* texture, BlendMode blend, Vector2 topLeft, Vector2 size,
                      Color color);

    // Quads drawn over the rest of their sorting layer, in the order they were added.
    void AddOverlayQuad(SDL_Texture* texture, BlendMode blend, const Vector2 (&pixels)[4],
                        const Vector2 (&uvs)[4], Color color);
    void AddOverlayPixelQuad(SDL_Texture* texture, BlendMode blend, Vector2 topLeft, Vector2 size,
                             Color color);
    void FlushOverlays();
    // Forgets what was added: the list and the overlays.
    void Discard();

    struct OverlayQuad {
        SDL_Texture* texture;
        BlendMode blend;
        Vector2 pixels[4];
        Vector2 uvs[4];
        Color color;
    };
    size_t overlayCount() const { return overlays_.size(); }
    // The overlays added after the first `first`, to be added again as they are.
    void CopyOverlaysSince(size_t first, std::vector<OverlayQuad>& out) const {
        out.assign(overlays_.begin() + static_cast<std::ptrdiff_t>(first), overlays_.end());
    }
    void AddOverlays(const std::vector<OverlayQuad>& quads) {
        overlays_.insert(overlays_.end(), quads.begin(), quads.end());
    }

    // The texture's copy on the device, looked up once a pass; null if it cannot be made.
    SDL_Texture* DeviceTexture(Texture& texture);
    // The same, noted in the list given to NoteTexturesIn.
    SDL_Texture* DeviceTexture(const TexturePtr& texture);
    struct UsedTexture {
        TexturePtr texture;
        SDL_Texture* device;
        uint64_t pixelsVersion;
    };
    // Each texture looked up by pointer from now on is noted once in `used` (null: none).
    void NoteTexturesIn(std::vector<UsedTexture>* used) { usedTextures_ = used; }

private:
    SDL_Renderer* renderer_;
    const Camera& camera_;
    DrawList& list_;
    Matrix4x4 worldToCamera_;
    float halfHeightPerDepth_ = 0;
    float halfHeight_ = 0;
    float aspect_ = 1;
    float width_ = 0, height_ = 0;
    bool orthographic_ = false;
    float nearClipPlane_ = 0;
    uint32_t projection_ = 0;
    std::vector<OverlayQuad> overlays_;
    std::vector<UsedTexture>* usedTextures_ = nullptr;
    struct DeviceCopy {
        const Texture* texture;
        SDL_Texture* device;
    };
    std::vector<DeviceCopy> deviceCopies_;  // the latest first looked up last
};

// Drawing in the screen's pixels, for overlays such as the UI.
struct ScreenPass {
    SDL_Renderer* renderer;
    DrawList& list;
    int width;
    int height;
};

}  // namespace sparvo
