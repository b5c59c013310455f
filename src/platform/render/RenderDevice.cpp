#include "platform/render/RenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderPass.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"

namespace sparvo {

namespace {

std::unordered_map<const SDL_Renderer*, uint64_t>& LiveRenderers() {
    static std::unordered_map<const SDL_Renderer*, uint64_t> live;
    return live;
}

void Adopt(const SDL_Renderer* renderer) {
    static uint64_t lastSerial = 0;
    if (renderer) LiveRenderers()[renderer] = ++lastSerial;
}

}  // namespace

uint64_t RenderDevice::SerialOf(const SDL_Renderer* renderer) {
    auto it = LiveRenderers().find(renderer);
    return it == LiveRenderers().end() ? 0 : it->second;
}

std::unique_ptr<RenderDevice> RenderDevice::ForWindow(SDL_Window* window, bool vsync,
                                                      bool software) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    Uint32 flags = software ? SDL_RENDERER_SOFTWARE
                            : SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    device->renderer_ = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_TARGETTEXTURE);
    if (!device->renderer_ && !software) {
        Log::Warning("no accelerated renderer (", SDL_GetError(), "); drawing in software");
        device->renderer_ =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!device->renderer_) {
        Log::Error("no renderer for the window: ", SDL_GetError());
        return nullptr;
    }
    device->hasWindow_ = true;
    Adopt(device->renderer_);
    return device;
}

std::unique_ptr<RenderDevice> RenderDevice::ForSurface(int width, int height) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    device->renderer_ = device->surface_ ? SDL_CreateSoftwareRenderer(device->surface_) : nullptr;
    if (!device->renderer_) {
        Log::Error("no software renderer: ", SDL_GetError());
        return nullptr;
    }
    Adopt(device->renderer_);
    return device;
}

RenderDevice::~RenderDevice() {
    LiveRenderers().erase(renderer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::string RenderDevice::name() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

int RenderDevice::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderDevice::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void RenderDevice::DrawCamera(World& world, Camera& camera) {
    SDL_Texture* target =
        camera.targetTexture ? camera.targetTexture->DeviceTexture(renderer_) : nullptr;
    if (camera.targetTexture && !target) return;
    SDL_SetRenderTarget(renderer_, target);
    if (camera.clearToBackground) {
        const Color& c = camera.backgroundColor;
        const auto byte = [](float v) {
            return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
        };
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        SDL_RenderClear(renderer_);
    }

    struct Item {
        Renderer* renderer;
        int layer;
        int order;
        float depth;
    };
    RenderPass pass(renderer_, camera, list_);
    std::vector<Item> items;
    const auto& renderers = world.Service<RenderRegistry>().renderers();
    items.reserve(renderers.size());
    for (Renderer* r : renderers) {
        if (!r->visible || !r->IsActiveAndEnabled()) continue;
        if (!(camera.cullingMask & (1u << (r->gameObject().layer() & 31)))) continue;
        items.push_back({r, SortingLayers::OrderOf(r->sortingLayerID()), r->sortingOrder,
                         pass.DepthOf(r->Center())});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].renderer->Draw(pass);
        // Numbers and highlights go over their whole sorting layer: a board's sequins each have
        // their own order, and drawing them after each order would cost two draws per sequin.
        const bool layerEnds = i + 1 == items.size() || items[i + 1].layer != items[i].layer;
        if (layerEnds) pass.FlushOverlays();
    }
    stats_.renderersDrawn += static_cast<int>(items.size());
    list_.Flush(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
}

void RenderDevice::DrawOverlays(World& world) {
    auto overlays = world.Service<RenderRegistry>().overlays();
    std::stable_sort(overlays.begin(), overlays.end(), [](ScreenOverlay* a, ScreenOverlay* b) {
        return a->overlayOrder() < b->overlayOrder();
    });
    ScreenPass pass{renderer_, list_, width(), height()};
    for (ScreenOverlay* overlay : overlays) overlay->DrawOverlay(pass);
    list_.Flush(renderer_);
}

void RenderDevice::RenderFrame(World& world, bool present) {
    Display& display = world.Service<Display>();
    display.width = width();
    display.height = height();
    list_.ResetStats();
    stats_ = {};
    auto cameras = world.Service<RenderRegistry>().cameras();
    std::erase_if(cameras, [](Camera* c) { return !c->IsActiveAndEnabled(); });
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
        // Cameras with targets first, so that the screen's cameras may show what they drew.
        if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr))
            return a->targetTexture != nullptr;
        return a->depth < b->depth;
    });
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (Camera* camera : cameras) DrawCamera(world, *camera);
    DrawOverlays(world);
    stats_.drawCalls = list_.drawCalls();
    if (present && hasWindow_) {
        SDL_RenderPresent(renderer_);
    } else {
        Flush();
    }
}

void RenderDevice::Flush() {
    SDL_RenderFlush(renderer_);
    // A frame that is never presented stays queued in the GL driver, with all its vertices, until
    // something reads pixels back. Each frame is handed over, and every few frames the driver is
    // let to finish, so that a software driver holds a few frames' work at most.
    if (!SDL_GL_GetCurrentContext()) return;
    using GlCall = void (*)();
    const bool finish = ++framesUnpresented_ % kFramesBetweenFinishes == 0;
    const auto call =
        reinterpret_cast<GlCall>(SDL_GL_GetProcAddress(finish ? "glFinish" : "glFlush"));
    if (call) call();
}

void RenderDevice::RenderCamera(World& world, Camera& camera) {
    DrawCamera(world, camera);
}

std::optional<Bitmap> RenderDevice::ReadPixels(const TexturePtr& target) {
    SDL_Texture* device = target ? target->DeviceTexture(renderer_) : nullptr;
    if (target && !device) return std::nullopt;
    SDL_SetRenderTarget(renderer_, device);
    Bitmap image;
    image.width = target ? target->width() : width();
    image.height = target ? target->height() : height();
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888,
                                        image.rgba.data(), image.width * 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (rc != 0) {
        Log::Warning("cannot read the pixels back: ", SDL_GetError());
        return std::nullopt;
    }
    return image;
}

void RenderDevice::Unpremultiply(Bitmap& image) {
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const int a = image.rgba[i + 3];
        if (a == 0 || a == 255) continue;
        for (size_t c = 0; c < 3; ++c)
            image.rgba[i + c] = static_cast<uint8_t>(std::min(255, image.rgba[i + c] * 255 / a));
    }
}

}  // namespace sparvo
