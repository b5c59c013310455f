#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/DrawOrder.h"

namespace sparvo {

class World;
class Camera;
class Renderer;
struct ScreenPass;

// Something drawn over the cameras' pictures, in screen pixels: the UI canvases.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    virtual int overlayOrder() const = 0;
    virtual void DrawOverlay(ScreenPass& pass) = 0;
};

// The cameras, renderers and screen overlays (canvases) of one world that are enabled now.
class RenderRegistry {
public:
    explicit RenderRegistry(World&) {}

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);

    void Add(ScreenOverlay& overlay);
    void Remove(ScreenOverlay& overlay);

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<ScreenOverlay*>& overlays() const { return overlays_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    // The renderers' drawing order by layer and order: brought up to date when renderers were
    // added or removed; the layers and orders read at the last update.
    const DrawOrder& drawOrder() {
        if (!drawOrder_.SameRenderers(rendererRegistrations_)) UpdateDrawOrder();
        return drawOrder_;
    }
    // The same, brought up to date with every renderer's layer and order.
    const DrawOrder& UpdateDrawOrder() {
        drawOrder_.Update(renderers_, rendererRegistrations_);
        return drawOrder_;
    }

private:
    template <typename T>
    static void Insert(std::vector<T*>& list, T& item);

    std::vector<Camera*> cameras_;
    // A board registers thousands of renderers: each keeps its own slot, so none is searched
    // for. Removing one moves the last into its slot.
    std::vector<Renderer*> renderers_;
    uint64_t rendererRegistrations_ = 0;  // adds and removes
    DrawOrder drawOrder_;
    std::vector<ScreenOverlay*> overlays_;
};

}  // namespace sparvo
