#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Matrix4x4.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"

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
    DrawList& list() { return list_; }

    // The target pixel (from the top left) of a world point; false behind the near plane.
    bool Project(Vector3 world, Vector2& pixel) const;
    float DepthOf(Vector3 world) const;
    // A textured quad of four world corners (counter-clockwise from the bottom left).
    void AddWorldQuad(SDL_Texture* texture, BlendMode blend, const Vector3 (&corners)[4],
                      const Vector2 (&uvs)[4], Color color);
    // A texture drawn unscaled, its top left on a whole target pixel: one texel to one pixel.
    void AddPixelQuad(SDL_Texture* texture, BlendMode blend, Vector2 topLeft, Vector2 size,
                      Color color);
    void AddOverlay(std::function<void()> draw) { overlays_.push_back(std::move(draw)); }
    void FlushOverlays();

private:
    SDL_Renderer* renderer_;
    const Camera& camera_;
    DrawList& list_;
    Matrix4x4 worldToCamera_;
    float halfHeightPerDepth_ = 0;
    float halfHeight_ = 0;
    float aspect_ = 1;
    float width_ = 0, height_ = 0;
    std::vector<std::function<void()>> overlays_;
};

// Drawing in the screen's pixels, for overlays such as the UI.
struct ScreenPass {
    SDL_Renderer* renderer;
    DrawList& list;
    int width;
    int height;
};

}  // namespace sparvo
