/*
 * Opens SDL's video, a window and a render device, and drives the world's frames with them. Start
 * builds the object or returns nothing; Attach then hooks event pumping into the world's input
 * phase and drawing into its render phase, and Run or StepFrame steps the world, which calls those
 * hooks. headless_ decides much of the rest: a hidden window, no vsync, skipped drawing and a
 * fixed time step. The hooks hold a pointer to this object, so it must live as long as the world
 * runs frames.
 */
#include "platform/backend/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"

namespace sparvo {

namespace {

// Escape and the Android back button both count as Back. The pump ignores keys that give nothing
// here; typed characters reach it separately as SDL_TEXTINPUT.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_TAB:
            return Key::Tab;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Only looks at the environment and opens no connection. A variable set to an empty string counts
// as not set.
bool SdlApp::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<SdlApp> SdlApp::Start(const Options& options) {
    // Every early return destroys this object, and the destructor undoes just the steps that
    // succeeded. The constructor is private, so make_unique cannot be used.
    std::unique_ptr<SdlApp> app(new SdlApp());
    // Without a display the run becomes headless even if the options did not ask for it.
    app->headless_ = options.headless || !DisplayAvailable();
    app->realClock_ = options.realClock;
    // Zero or a negative count becomes 1, which draws every frame.
    app->drawEvery_ = std::max(1, options.headlessDrawEvery);
    // Without a display SDL would try Wayland and fail obscurely: say which driver to use.
    if (app->headless_) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // SDL can make touch events from the mouse and mouse events from touches. Both are turned off
    // so that one press does not reach the input twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        app->videoStarted_ = true;
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (app->headless_) flags |= SDL_WINDOW_HIDDEN;
        app->window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
        if (app->window_) {
            // Vsync is left off when headless, since no screen is there to wait for.
            app->device_ = RenderDevice::ForWindow(app->window_, options.vsync && !app->headless_,
                                                   options.softwareRenderer);
        } else {
            Log::Warning("no window (", SDL_GetError(), ")");
        }
    } else {
        Log::Warning("the video system did not start (", SDL_GetError(), ")");
    }
    // This catches a failed SDL_Init, window or device, but only when headless. With a real
    // display the same failure ends in the error below.
    if (!app->device_ && app->headless_) {
        Log::Info("drawing in software into memory");
        app->device_ = RenderDevice::ForSurface(options.width, options.height);
    }
    if (!app->device_) {
        Log::Error("nothing to draw with: no window and no software renderer");
        return nullptr;
    }
    return app;
}

SdlApp::~SdlApp() {
    // The device draws to the window, so it goes first, then the window, and SDL itself last.
    device_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_Quit();
}

std::string SdlApp::describe() const {
    return std::string(headless_ ? "headless, " : "window, ") + device_->name() + " renderer, " +
           std::to_string(device_->width()) + "x" + std::to_string(device_->height());
}

void SdlApp::Attach(World& world) {
    attached_ = &world;
    Input& input = world.Service<Input>();
    (void)input;  // made first, so that its frame start comes before the pump
    world.AddFrameHook(FramePhase::Input, [this, &world] { PumpEvents(world); });
    world.AddFrameHook(FramePhase::Render, [this, &world] {
        // With drawEvery_ at 3, two frames return here and the third is drawn and resets the
        // count. With a window the test stops at headless_ and every frame is drawn.
        if (headless_ && ++framesSinceDrawn_ < drawEvery_) return;
        framesSinceDrawn_ = 0;
        device_->RenderFrame(world, !headless_);
    });
    // Filled in now, so the device and its size are known before the first pump runs.
    Display& display = world.Service<Display>();
    display.device = device_.get();
    display.width = device_->width();
    display.height = device_->height();
    if (videoStarted_) {
        // SDL sends SDL_TEXTINPUT events only while text input is on.
        SDL_StartTextInput();
        textInput_ = true;
    }
}

void SdlApp::PumpEvents(World& world) {
    // Drawing into memory can work even though SDL's video did not start; there are no events to
    // poll then.
    if (!videoStarted_) return;
    Input& input = world.Service<Input>();
    // Starting at 1 keeps the divisions in toScreen defined when there is no window.
    int windowW = 1, windowH = 1;
    if (window_) SDL_GetWindowSize(window_, &windowW, &windowH);
    const float outW = static_cast<float>(device_->width()),
                outH = static_cast<float>(device_->height());
    // Window points to drawing pixels, from the bottom left.
    auto toScreen = [&](float x, float y) {
        // On a high dpi screen the two sizes differ. With a 540 x 960 window drawn at 1080 x 1920,
        // the point (270, 240) becomes (540, 1440): both values double, then y is measured from
        // the bottom.
        return Vector2{x * outW / static_cast<float>(std::max(1, windowW)),
                       outH - y * outH / static_cast<float>(std::max(1, windowH))};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                world.Quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events that SDL derived from a touch are skipped here and below, as the
                // finger events already report it.
                if (e.button.which != SDL_TOUCH_MOUSEID)
                    input.MouseDown(e.button.button, toScreen(static_cast<float>(e.button.x),
                                                              static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID)
                    input.MouseUp(e.button.button, toScreen(static_cast<float>(e.button.x),
                                                            static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    input.MouseMove(
                        toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEWHEEL: {
                // At the pointer as it was when the wheel turned.
                input.MouseWheel(toScreen(static_cast<float>(e.wheel.mouseX),
                                          static_cast<float>(e.wheel.mouseY)),
                                 e.wheel.preciseY);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions run from 0 to 1 across the window, so they are scaled by the
                // drawing size and not by the window's. A y of 0.25 at height 1920 gives 1440.
                const Vector2 p{e.tfinger.x * outW, outH - e.tfinger.y * outH};
                // The low 16 bits plus one give ids from 1 to 65536. The same finger keeps its id
                // from down to up.
                const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
                if (e.type == SDL_FINGERDOWN) input.PointerDown(id, p);
                if (e.type == SDL_FINGERMOTION) input.PointerMove(id, p);
                if (e.type == SDL_FINGERUP) input.PointerUp(id, p);
                break;
            }
            case SDL_KEYDOWN:
                // SDL repeats SDL_KEYDOWN while a key is held, and the repeats are passed on too.
                if (auto key = KeyOf(e.key.keysym.sym)) input.KeyDown(*key);
                break;
            case SDL_KEYUP:
                if (auto key = KeyOf(e.key.keysym.sym)) input.KeyUp(*key);
                break;
            case SDL_TEXTINPUT:
                input.TextEntered(e.text.text);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                world.SetApplicationPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                world.SetApplicationPaused(false);
                break;
            default:
                break;
        }
    }
    // Read again once the queue is empty, because the window may have been resized since the last
    // frame.
    Display& display = world.Service<Display>();
    display.width = device_->width();
    display.height = device_->height();
}

// Passes dt on unchanged, without the cap that Run puts on measured time.
void SdlApp::StepFrame(World& world, double dt) {
    world.Step(dt);
}

// A negative maxFrames sets no limit, and 0 runs no frame. The result is the number of frames that
// ran.
int SdlApp::Run(World& world, int maxFrames) {
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    int frames = 0;
    while (!world.quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // On the fixed clock 600 frames are always 10 seconds of game time, however fast they run.
        // Measured time is capped, so a 2 second stall moves the game on by only 0.1.
        const double dt = headless_ && !realClock_
                              ? 1.0 / 60
                              : std::min(0.1, static_cast<double>(now - last) / frequency);
        // Takes the time from the top of the loop, so the next dt covers the whole of this frame,
        // drawing included.
        last = now;
        world.Step(dt);
        ++frames;
    }
    return frames;
}

std::optional<Bitmap> SdlApp::Screenshot() {
    return device_->ReadPixels();
}

}  // namespace sparvo
