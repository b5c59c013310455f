/*
 * Drives an SDL renderer through whole frames: it orders the cameras, gathers each one's geometry
 * in a shared list, flushes that list and finishes with the screen overlays. For a camera,
 * DrawInOrder walks the sorted entries in stretches; AddAgain replays a stretch's kept geometry if
 * nothing it depends on has changed, and DrawStretch draws it anew otherwise. The sorting is
 * checked during the same walk, so DrawCamera may have to discard a pass and repeat it. The
 * current target, the list and the statistics are shared by these steps, so their order matters.
 */
#include "platform/render/RenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/DrawCache.h"
#include "platform/render/DrawRecording.h"
#include "platform/render/RenderPass.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"

namespace sparvo {

namespace {

// Maps each live renderer to its serial number. SDL may give a new renderer the address of a
// destroyed one, and the serial still tells the two apart.
std::unordered_map<const SDL_Renderer*, uint64_t>& LiveRenderers() {
    static std::unordered_map<const SDL_Renderer*, uint64_t> live;
    return live;
}

// While one renderer draws, the memory of the one a few places ahead in the drawing order is
// fetched. A still sprite draws from its own fields alone (its corners are kept), so only the
// renderer is fetched, not its object and transform.
constexpr std::ptrdiff_t kFetchAhead = 6;
constexpr int kRendererLines = 3;
// What a still sprite's check reads: the line after its Component's.
constexpr int kCheckedLine = 1;
constexpr int kCheckedLines = 1;

// Inlined, or the compiler finds that the calls change nothing and drops them.
[[gnu::always_inline]] inline void FetchLines(const void* object, int lines) {
    // Steps by 64 bytes, taken as the size of a cache line.
    const char* at = static_cast<const char*>(object);
    for (int i = 0; i < lines; ++i) __builtin_prefetch(at + 64 * i);
}

[[gnu::always_inline]] inline void FetchAhead(const DrawOrder::Entry* at,
                                              const DrawOrder::Entry* end) {
    // The renderer's address is read from the entry itself, so that entry must exist. The last six
    // entries of a range therefore fetch nothing.
    if (end - at > kFetchAhead) FetchLines(at[kFetchAhead].renderer, kRendererLines);
}

[[gnu::always_inline]] inline void FetchCheckedAhead(const DrawOrder::Entry* at,
                                                     const DrawOrder::Entry* end) {
    if (end - at > kFetchAhead)
        FetchLines(reinterpret_cast<const char*>(at[kFetchAhead].renderer) + 64 * kCheckedLine,
                   kCheckedLines);
}

// A registered renderer is enabled on an active object (it is registered from its OnEnable to
// its OnDisable), so only what the registry does not follow is read here.
bool Shown(const Renderer& r, uint32_t cullingMask) {
    if (!r.visible) return false;
    // A full mask is answered without touching the game object, which keeps the common check
    // within the renderer's memory. The & 31 keeps the shift in range: layer 33 tests bit 1.
    return cullingMask == ~0u || (cullingMask & (1u << (r.gameObject().layer() & 31)));
}

void Adopt(const SDL_Renderer* renderer) {
    // The first serial handed out is 1, which leaves 0 free for SerialOf to mean a renderer that
    // is not live.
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
    // With -1 SDL picks the first driver that supports the flags.
    device->renderer_ = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_TARGETTEXTURE);
    // The second try is made only when acceleration was asked for, since otherwise software has
    // just failed.
    if (!device->renderer_ && !software) {
        Log::Warning("no accelerated renderer (", SDL_GetError(), "); drawing in software");
        device->renderer_ =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!device->renderer_) {
        Log::Error("no renderer for the window: ", SDL_GetError());
        return nullptr;
    }
    // RenderFrame presents only when this is set; a device on a surface is flushed instead.
    device->hasWindow_ = true;
    Adopt(device->renderer_);
    return device;
}

std::unique_ptr<RenderDevice> RenderDevice::ForSurface(int width, int height) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    device->renderer_ = device->surface_ ? SDL_CreateSoftwareRenderer(device->surface_) : nullptr;
    // Covers a failed surface too, as renderer_ is then null. On return the device's destructor
    // frees a surface that was made.
    if (!device->renderer_) {
        Log::Error("no software renderer: ", SDL_GetError());
        return nullptr;
    }
    Adopt(device->renderer_);
    return device;
}

RenderDevice::~RenderDevice() {
    // The entry goes first, while the address still belongs to this renderer. The renderer is
    // destroyed before the surface because it draws into it.
    LiveRenderers().erase(renderer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::string RenderDevice::name() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

int RenderDevice::width() const {
    // The zeros are what the caller gets if SDL cannot tell the size.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderDevice::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

DrawCache& RenderDevice::CacheOf(const Camera& camera) {
    // Dead cameras' caches go first, or a new camera at a reused address would be given the cache
    // of the old one.
    std::erase_if(caches_, [](const CameraCache& c) { return c.life.expired(); });
    for (CameraCache& c : caches_) {
        if (c.camera == &camera) return *c.cache;
    }
    // The cache is held by pointer, so a reference returned earlier stays valid when caches_
    // grows.
    caches_.push_back({&camera, camera.Token(), std::make_unique<DrawCache>()});
    return *caches_.back().cache;
}

void RenderDevice::DrawCamera(World& world, Camera& camera) {
    SDL_Texture* target =
        camera.targetTexture ? camera.targetTexture->DeviceTexture(renderer_) : nullptr;
    // A null target means the screen, so going on here would draw the camera's picture in the
    // wrong place.
    if (camera.targetTexture && !target) return;
    SetTarget(target);
    if (camera.clearToBackground) Clear(camera.backgroundColor);

    RenderPass pass(renderer_, camera, list_);
    ++passes_;
    RenderRegistry& registry = world.Service<RenderRegistry>();
    DrawCache& cache = CacheOf(camera);
    // Drawn in the order of the last frame while every renderer's layer and order are still those
    // it was sorted by; on the first that is not, drawn again in a new order.
    const int drawnBefore = stats_.renderersDrawn;
    // The first walk compares each entry's group with the renderer's present one. The second uses
    // an order just updated and skips that check, so its result is not needed.
    if (!DrawInOrder(pass, registry.drawOrder(), true, cache)) {
        // What the abandoned walk added and counted has to go, or the renderers drawn before the
        // mismatch would count twice.
        pass.Discard();
        stats_.renderersDrawn = drawnBefore;
        DrawInOrder(pass, registry.UpdateDrawOrder(), false, cache);
    }
    // The list must be sent while the camera's target is still set.
    list_.Flush(renderer_);
    SetTarget(nullptr);
}

bool RenderDevice::DrawInOrder(RenderPass& pass, const DrawOrder& order, bool checkGroups,
                               DrawCache& cache) {
    cache.Fit(order, pass.projection(), pass.camera().cullingMask, passes_);
    const std::vector<DrawOrder::Entry>& entries = order.entries();
    // While every stretch of a sorting layer is added again, so are its overlays as they were
    // sent: those of its stretches are only gathered once one of them is drawn anew.
    std::vector<const DrawCacheStretch*>& unsent = unsentOverlays_;
    // A member vector reused from pass to pass, so its memory is kept.
    unsent.clear();
    // layerAgain says that the stretches of this layer so far were all replayed. layerKept says
    // that they all have kept geometry now, whether replayed or newly drawn.
    bool layerAgain = true;
    bool layerKept = true;
    for (DrawCacheStretch& stretch : cache.stretches()) {
        const AddedAgain again =
            stretch.kept ? AddAgain(pass, entries, stretch, checkGroups) : AddedAgain::Changed;
        // Passed up to DrawCamera, which sorts again and starts over.
        if (again == AddedAgain::Regrouped) return false;
        if (again == AddedAgain::Added) {
            if (layerAgain) {
                unsent.push_back(&stretch);
            } else {
                pass.AddOverlays(stretch.overlays);
            }
        } else {
            // The first stretch drawn anew ends the shortcut for this layer. The overlays of the
            // replayed stretches before it are gathered now, ahead of its own, to keep them in
            // order.
            for (const DrawCacheStretch* s : unsent) pass.AddOverlays(s->overlays);
            unsent.clear();
            layerAgain = false;
            if (!DrawStretch(pass, entries, stretch, checkGroups)) return false;
        }
        layerKept = layerKept && stretch.kept;
        if (!stretch.endsLayer) continue;
        // Numbers and highlights go over their whole sorting layer: a board's sequins each have
        // their own order, and drawing them after each order would cost two draws per sequin.
        if (layerAgain && stretch.overlaysKept) {
            // The layer's overlays go in as they were last sent, with no gathering or flush.
            list_.Add(stretch.sentOverlays);
        } else {
            for (const DrawCacheStretch* s : unsent) pass.AddOverlays(s->overlays);
            // Marked just before the flush, so that CopySince takes the overlays alone and not the
            // sprites before them.
            const DrawList::Mark mark = list_.Here();
            pass.FlushOverlays();
            // One stretch without kept geometry is enough to rule this out, since nothing would
            // tell when its overlays change.
            stretch.overlaysKept = layerKept;
            if (layerKept) list_.CopySince(mark, stretch.sentOverlays);
        }
        unsent.clear();
        layerAgain = true;
        layerKept = true;
    }
    return true;
}

RenderDevice::AddedAgain RenderDevice::AddAgain(RenderPass& pass,
                                                const std::vector<DrawOrder::Entry>& entries,
                                                DrawCacheStretch& stretch, bool checkGroups) {
    const std::vector<int>& layerPlaces = SortingLayers::Places();
    const uint32_t cullingMask = pass.camera().cullingMask;
    const DrawOrder::Entry* const end = entries.data() + stretch.end;
    // Runs beside the entries: seen[0] belongs to the entry at stretch.first.
    const DrawCacheSeen* seen = stretch.seen.data();
    for (const DrawOrder::Entry* entry = entries.data() + stretch.first; entry != end;
         ++entry, ++seen) {
        FetchCheckedAhead(entry, end);
        const Renderer& r = *entry->renderer;
        // Checked before visibility, so a hidden renderer that moved to another group also causes
        // a new sort.
        if (checkGroups && DrawOrder::GroupOf(r, layerPlaces) != entry->group)
            return AddedAgain::Regrouped;
        const bool shown = Shown(r, cullingMask);
        if (shown != seen->shown) return AddedAgain::Changed;
        // Only stretches of sprite renderers are kept.
        if (shown && !static_cast<const SpriteRenderer&>(r).DrawsAsWhen(seen->look))
            return AddedAgain::Changed;
    }
    // A sprite can look the same by its own fields while its texture was made again or given new
    // pixels.
    for (const RenderPass::UsedTexture& used : stretch.textures) {
        if (pass.DeviceTexture(*used.texture) != used.device ||
            used.texture->pixelsVersion() != used.pixelsVersion)
            return AddedAgain::Changed;
    }
    // Reached only after every check has passed. Until here nothing was added to the list, so the
    // caller can draw the stretch anew after Changed without undoing anything.
    list_.Add(stretch.piece);
    stats_.renderersDrawn += stretch.drawn;
    stretch.reused = true;
    return AddedAgain::Added;
}

bool RenderDevice::DrawStretch(RenderPass& pass, const std::vector<DrawOrder::Entry>& entries,
                               DrawCacheStretch& stretch, bool checkGroups) {
    const bool takes = DrawCache::TakesGeometry(stretch);
    // Cleared before drawing, so that a walk given up midway does not leave old geometry marked as
    // kept.
    stretch.kept = false;
    stretch.reused = false;
    const DrawList::Mark mark = list_.Here();
    const size_t overlaysBefore = pass.overlayCount();
    const int drawnBefore = stats_.renderersDrawn;
    if (takes) {
        stretch.textures.clear();
        pass.NoteTexturesIn(&stretch.textures);
    }
    const DrawOrder::Entry* const first = entries.data() + stretch.first;
    const DrawOrder::Entry* const last = entries.data() + stretch.end;
    const bool drawn = DrawEntries(pass, first, last, checkGroups);
    // Ended before the early return, so the pass does not go on writing into this stretch's list.
    pass.NoteTexturesIn(nullptr);
    if (!drawn) return false;
    // Kept so that AddAgain can add the same number to the statistics without drawing.
    stretch.drawn = stats_.renderersDrawn - drawnBefore;
    if (!takes) return true;
    // What each renderer is now, which its geometry was drawn from.
    const uint32_t cullingMask = pass.camera().cullingMask;
    stretch.seen.resize(stretch.end - stretch.first);
    DrawCacheSeen* seen = stretch.seen.data();
    for (const DrawOrder::Entry* entry = first; entry != last; ++entry, ++seen) {
        const Renderer& r = *entry->renderer;
        seen->shown = Shown(r, cullingMask);
        // A hidden renderer of another type may stay in a kept stretch: once it is shown, AddAgain
        // reports the change before it reaches the cast.
        if (!seen->shown) continue;
        // Compares the exact type, so a subclass is turned away too: it may draw from state that
        // Look does not hold.
        if (typeid(r) != typeid(SpriteRenderer)) {
            DrawCache::NeverTake(stretch);
            return true;
        }
        seen->look = static_cast<const SpriteRenderer&>(r).Look();
    }
    // The geometry and the overlays are copied from the marks taken before drawing, so they hold
    // this stretch's share alone.
    list_.CopySince(mark, stretch.piece);
    pass.CopyOverlaysSince(overlaysBefore, stretch.overlays);
    stretch.kept = true;
    return true;
}

bool RenderDevice::DrawEntries(RenderPass& pass, const DrawOrder::Entry* first,
                               const DrawOrder::Entry* last, bool checkGroups) {
    const std::vector<int>& layerPlaces = SortingLayers::Places();
    // Takes one run of equal groups at a time. A run of one needs no depth and is drawn at once; a
    // longer one goes to DrawByDistance.
    while (first != last) {
        const uint64_t group = first->group;
        const DrawOrder::Entry* end = first + 1;
        while (end != last && end->group == group) ++end;
        if (end - first == 1) {
            FetchAhead(first, last);
            Renderer& r = *first->renderer;
            if (checkGroups && DrawOrder::GroupOf(r, layerPlaces) != group) return false;
            if (Shown(r, pass.camera().cullingMask)) {
                r.Draw(pass);
                ++stats_.renderersDrawn;
            }
        } else if (!DrawByDistance(pass, first, end, checkGroups ? &layerPlaces : nullptr)) {
            return false;
        }
        first = end;
    }
    return true;
}

bool RenderDevice::DrawByDistance(RenderPass& pass, const DrawOrder::Entry* first,
                                  const DrawOrder::Entry* last,
                                  const std::vector<int>* layerPlaces) {
    // The entries come by slot, which decides between equal distances.
    byDistance_.clear();
    for (const DrawOrder::Entry* entry = first; entry != last; ++entry) {
        FetchAhead(entry, last);
        Renderer* r = entry->renderer;
        if (layerPlaces && DrawOrder::GroupOf(*r, *layerPlaces) != entry->group) return false;
        if (!Shown(*r, pass.camera().cullingMask)) continue;
        // Counted before DrawsNothing is asked, so the number covers the shown renderers, even
        // those that add nothing.
        ++stats_.renderersDrawn;
        if (!r->DrawsNothing()) byDistance_.push_back({r, pass.DepthOf(r->Center())});
    }
    const auto farFirst = [](const DistantRenderer& a, const DistantRenderer& b) {
        return a.depth > b.depth;
    };
    // stable_sort may allocate a buffer, so a run that is already in order skips it.
    if (!std::is_sorted(byDistance_.begin(), byDistance_.end(), farFirst))
        std::stable_sort(byDistance_.begin(), byDistance_.end(), farFirst);
    for (const DistantRenderer& item : byDistance_) item.renderer->Draw(pass);
    return true;
}

void RenderDevice::DrawOverlays(World& world) {
    auto overlays = world.Service<RenderRegistry>().overlays();
    // Lower orders are drawn first and end up underneath; equal ones keep the order in which the
    // registry gave them.
    std::stable_sort(overlays.begin(), overlays.end(), [](ScreenOverlay* a, ScreenOverlay* b) {
        return a->overlayOrder() < b->overlayOrder();
    });
    ScreenPass pass{renderer_, list_, width(), height()};
    for (ScreenOverlay* overlay : overlays) overlay->DrawOverlay(pass);
    list_.Flush(renderer_);
}

void RenderDevice::RenderFrame(World& world, bool present) {
    Display& display = world.Service<Display>();
    // Set before the cameras draw, so that code reading Display while drawing finds this frame's
    // size.
    display.width = width();
    display.height = height();
    list_.ResetStats();
    stats_ = {};
    auto cameras = world.Service<RenderRegistry>().cameras();
    std::erase_if(cameras, [](Camera* c) { return !c->IsActiveAndEnabled(); });
    // Within each of the two groups the lower depth comes first. A target camera of depth 5 still
    // goes before a screen camera of depth -1.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
        // Cameras with targets first, so that the screen's cameras may show what they drew.
        if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr))
            return a->targetTexture != nullptr;
        return a->depth < b->depth;
    });
    // The screen is made the target before Clear, which acts on the current one. Black remains
    // wherever no camera draws or clears.
    SetTarget(nullptr);
    Clear(Color::Black());
    for (Camera* camera : cameras) {
        DrawCamera(world, *camera);
        // Read right after this camera, before later cameras and the overlays draw over its
        // picture. A camera with a target is not grabbed, since the screen does not hold its
        // picture.
        if (camera == grabbedCamera_ && !camera->targetTexture) screenGrab_ = ReadPixels(nullptr);
    }
    // The request lasts for one frame, whether or not its camera was drawn.
    grabbedCamera_ = nullptr;
    DrawOverlays(world);
    // Taken after the overlays so that their draw calls are included.
    stats_.drawCalls = list_.drawCalls();
    if (present && hasWindow_) {
        SDL_RenderPresent(renderer_);
    } else {
        Flush();
    }
}

void RenderDevice::Flush() {
    // Hands SDL's own queued commands to the driver first; the GL call below can only push what
    // the driver has received.
    SDL_RenderFlush(renderer_);
    // A frame that is never presented stays queued in the GL driver, with all its vertices, until
    // something reads pixels back. Each frame is handed over, and every few frames the driver is
    // let to finish, so that a software driver holds a few frames' work at most.
    if (!SDL_GL_GetCurrentContext()) return;
    using GlCall = void (*)();
    const bool finish = ++framesUnpresented_ % kFramesBetweenFinishes == 0;
    // Looked up at run time, so nothing here links against GL. Both functions take no arguments
    // and return nothing, so one pointer type fits either.
    const auto call =
        reinterpret_cast<GlCall>(SDL_GL_GetProcAddress(finish ? "glFinish" : "glFlush"));
    if (call) call();
}

void RenderDevice::RecordInto(DrawRecording* recording) {
    recording_ = recording;
    // The list records its own draws, while SetTarget and Clear below add theirs to the same
    // recording.
    list_.RecordInto(recording);
}

void RenderDevice::SetTarget(SDL_Texture* target) {
    SDL_SetRenderTarget(renderer_, target);
    if (!recording_) return;
    DrawRecording::Call& call = recording_->calls.emplace_back();
    call.kind = DrawRecording::Kind::Target;
    call.texture = target;
}

void RenderDevice::Clear(Color color) {
    const auto byte = [](float v) {
        // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, where plain
        // truncation would give 127.
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
    };
    const Uint8 rgba[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, rgba[0], rgba[1], rgba[2], rgba[3]);
    SDL_RenderClear(renderer_);
    if (!recording_) return;
    DrawRecording::Call& call = recording_->calls.emplace_back();
    call.kind = DrawRecording::Kind::Clear;
    std::copy(rgba, rgba + 4, call.clearColor);
}

std::optional<Bitmap> RenderDevice::TakeScreenGrab() {
    std::optional<Bitmap> pixels = std::move(screenGrab_);
    // A moved-from optional still counts as holding a value, so without the reset the next call
    // would return an emptied bitmap instead of none.
    screenGrab_.reset();
    return pixels;
}

void RenderDevice::RenderCamera(World& world, Camera& camera) {
    // Resets no statistics and presents nothing, so its draws add to the numbers already there.
    DrawCamera(world, camera);
}

std::optional<Bitmap> RenderDevice::ReadPixels(const TexturePtr& target) {
    SDL_Texture* device = target ? target->DeviceTexture(renderer_) : nullptr;
    // Without this, a target that has no device texture would be read as the screen.
    if (target && !device) return std::nullopt;
    // Set through SDL directly and not through SetTarget, so reading back leaves no entry in a
    // recording.
    SDL_SetRenderTarget(renderer_, device);
    Bitmap image;
    image.width = target ? target->width() : width();
    image.height = target ? target->height() : height();
    // The cast comes first so that the product is worked out in size_t and not in int.
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888,
                                        image.rgba.data(), image.width * 4);
    // Put back before the result is checked, so a failed read also leaves the screen as the
    // target.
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
        // Alpha 0 would divide by zero, and alpha 255 would change nothing.
        if (a == 0 || a == 255) continue;
        // With alpha 128 a value of 64 becomes 64 * 255 / 128 = 127. A value above its alpha would
        // pass 255, as 200 gives 398, so it is capped before the cast to a byte.
        for (size_t c = 0; c < 3; ++c)
            image.rgba[i + c] = static_cast<uint8_t>(std::min(255, image.rgba[i + c] * 255 / a));
    }
}

}  // namespace sparvo
