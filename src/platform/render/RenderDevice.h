#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/Bitmap.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace sparvo {

class World;
class Camera;
class Renderer;
class RenderPass;
class DrawCache;
struct DrawRecording;
struct LifeToken;
struct DrawCacheStretch;

// The renderer of one window, or of an off-screen surface when there is no display. Draws a
// world's cameras by depth (into their target textures or the screen), then its screen overlays.
class RenderDevice {
public:
    struct Stats {
        int drawCalls = 0;
        int renderersDrawn = 0;
    };

    // Accelerated (GL or GLES2) with vsync when asked, else SDL's software renderer.
    static std::unique_ptr<RenderDevice> ForWindow(SDL_Window* window, bool vsync,
                                                   bool software = false);
    // Software drawing into memory: works with no video driver at all.
    static std::unique_ptr<RenderDevice> ForSurface(int width, int height);
    ~RenderDevice();

    SDL_Renderer* sdl() const { return renderer_; }
    // Tells renderers apart over time: a number of its own for each renderer while it lives, 0 for
    // one that is gone (SDL may give a new renderer the address of an old one).
    static uint64_t SerialOf(const SDL_Renderer* renderer);
    std::string name() const;
    int width() const;
    int height() const;

    // One whole frame of the world: cameras, overlays; presented when there is a window and
    // asked, else handed to the device without being shown.
    void RenderFrame(World& world, bool present = true);
    // One camera into its target texture (or the screen); for captures.
    void RenderCamera(World& world, Camera& camera);
    // The pixels of a render target, or of the screen with null. What was blended onto clear
    // pixels of a target carries its color multiplied by its alpha.
    std::optional<Bitmap> ReadPixels(const TexturePtr& target = nullptr);
    // Undoes that multiplication, for pictures that are saved with their transparency.
    static void Unpremultiply(Bitmap& image);

    // Asks the next frame to read the screen right after `camera` drew into it, before later
    // cameras and the overlays: what that camera shows, read without drawing it again. The
    // pixels are taken once after that frame (none when the camera drew elsewhere or not at all).
    void RequestScreenGrab(const Camera* camera) { grabbedCamera_ = camera; }
    std::optional<Bitmap> TakeScreenGrab();

    const Stats& stats() const { return stats_; }
    // Keeps every device call of the frames drawn from now on (null: stops keeping them).
    void RecordInto(DrawRecording* recording);

private:
    RenderDevice() = default;
    void DrawCamera(World& world, Camera& camera);
    // False, having stopped, at the first renderer whose layer or order is not its entry's (when
    // checked). Stretches of sprites that are as they were are added as they were drawn.
    bool DrawInOrder(RenderPass& pass, const DrawOrder& order, bool checkGroups, DrawCache& cache);
    enum class AddedAgain { Added, Changed, Regrouped };
    AddedAgain AddAgain(RenderPass& pass, const std::vector<DrawOrder::Entry>& entries,
                        DrawCacheStretch& stretch, bool checkGroups);
    bool DrawStretch(RenderPass& pass, const std::vector<DrawOrder::Entry>& entries,
                     DrawCacheStretch& stretch, bool checkGroups);
    bool DrawEntries(RenderPass& pass, const DrawOrder::Entry* first, const DrawOrder::Entry* last,
                     bool checkGroups);
    DrawCache& CacheOf(const Camera& camera);
    // Renderers of one sorting layer and order: the farthest from the camera first. With the
    // layers' places, false on a renderer whose layer or order is not its entry's.
    bool DrawByDistance(RenderPass& pass, const DrawOrder::Entry* first,
                        const DrawOrder::Entry* last, const std::vector<int>* layerPlaces);
    void DrawOverlays(World& world);
    void SetTarget(SDL_Texture* target);
    void Clear(Color color);
    // Sends the drawing of a frame that is not presented to the device.
    void Flush();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // when drawing into memory
    bool hasWindow_ = false;
    DrawList list_;
    struct DistantRenderer {
        Renderer* renderer;
        float depth;
    };
    std::vector<DistantRenderer> byDistance_;
    struct CameraCache {
        const Camera* camera;
        std::weak_ptr<LifeToken> life;
        std::unique_ptr<DrawCache> cache;
    };
    std::vector<CameraCache> caches_;
    uint64_t passes_ = 0;
    std::vector<const DrawCacheStretch*> unsentOverlays_;
    DrawRecording* recording_ = nullptr;
    const Camera* grabbedCamera_ = nullptr;  // compared, never followed
    std::optional<Bitmap> screenGrab_;
    Stats stats_;
    static constexpr int kFramesBetweenFinishes = 4;
    int framesUnpresented_ = 0;
};

}  // namespace sparvo
