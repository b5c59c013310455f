#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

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

private:
    template <typename T>
    static void Insert(std::vector<T*>& list, T& item);

    std::vector<Camera*> cameras_;
    // A board registers thousands of renderers: each one's slot is looked up, not searched for.
    // Removing one moves the last into its slot.
    std::vector<Renderer*> renderers_;
    std::unordered_map<const Renderer*, size_t> rendererSlots_;
    std::vector<ScreenOverlay*> overlays_;
};

}  // namespace sparvo
