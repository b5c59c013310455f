#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/codec/Bitmap.h"
#include "platform/render/RenderDevice.h"

struct SDL_Window;

namespace sparvo {

class World;

// The desktop shell: SDL's video, a window (portrait, resizable, high dpi), its renderer and the
// event pump that feeds the world's input. Headless, it draws with no display: SDL's offscreen
// driver (GL or GLES2 through EGL), else a software renderer into memory.
class SdlApp {
public:
    struct Options {
        bool headless = false;
        int width = 540;
        int height = 960;
        bool vsync = true;
        bool softwareRenderer = false;
        // Off screen, draw only every n-th frame (a run that nobody watches goes faster).
        int headlessDrawEvery = 1;
        // Off screen, frames take the time that really passed instead of a fixed sixtieth.
        bool realClock = false;
        std::string title = "Sparvo Sequins";
    };

    // Nothing, with the reason logged, when no way to draw could be started.
    static std::unique_ptr<SdlApp> Start(const Options& options);
    ~SdlApp();

    // Whether a display can be reached at all (X11 or Wayland).
    static bool DisplayAvailable();

    RenderDevice& device() { return *device_; }
    bool headless() const { return headless_; }
    std::string describe() const;

    // Hooks the event pump and the drawing into the world's frames.
    void Attach(World& world);
    // Runs frames with the real clock until the world asks to quit (or maxFrames have run).
    int Run(World& world, int maxFrames = -1);
    // One frame of a given length (headless runs and tests).
    void StepFrame(World& world, double dt);
    std::optional<Bitmap> Screenshot();

private:
    SdlApp() = default;
    void PumpEvents(World& world);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    bool realClock_ = false;
    bool headless_ = false;
    int drawEvery_ = 1;
    int framesSinceDrawn_ = 0;
    bool videoStarted_ = false;
    bool textInput_ = false;
    World* attached_ = nullptr;
};

}  // namespace sparvo
