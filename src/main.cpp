// sparvo: the game's program. Opens a window on the game (or, with --demo, the engine's demo
// scene); with no display (or with --headless) it plays frames off screen and writes a screenshot.
#include <cstdio>
#include <string>

#include "app/DemoScene.h"
#include "app/GameScenes.h"
#include "app/LaunchOptions.h"
#include "catalog/ItemData.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/codec/NumberText.h"
#include "platform/codec/Png.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/host/CommandLine.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostBridge.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/storage/Settings.h"

namespace {

struct RunOptions {
    int frames = 0;  // 0: until the window closes
    std::string screenshot;
    bool demo = false;
    std::string open;  // a built-in picture to open at once
};

// The program takes no plain arguments.
bool NoPlainArguments(const std::vector<std::string>& arguments, std::string& error) {
    if (arguments.empty()) return true;
    error = arguments.front() + " is not an option of sparvo";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace sparvo;
    // --frames and --screenshot belong to this program; the rest is the common command line.
    RunOptions run;
    std::vector<const char*> common{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--demo") {
            run.demo = true;
            continue;
        }
        if ((arg == "--frames" || arg == "--screenshot" || arg == "--open") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--open") {
                run.open = value;
            } else if (arg == "--frames") {
                auto n = NumberText::ParseInt(value);
                if (!n || *n < 1) {
                    std::fprintf(stderr, "sparvo: --frames needs a positive whole number\n");
                    return 2;
                }
                run.frames = *n;
            } else {
                run.screenshot = value;
            }
            continue;
        }
        common.push_back(argv[i]);
    }
    std::string error;
    auto line = CommandLine::Parse(static_cast<int>(common.size()), common.data(), &error);
    if (!line || !NoPlainArguments(line->arguments, error)) {
        std::fprintf(stderr, "sparvo: %s\n%s  [--frames N] [--screenshot FILE] [--open PICNAME]\n",
                     error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (line->help) {
        std::printf("%s  [--frames N] [--screenshot FILE] [--open PICNAME] [--demo]\n",
                    CommandLine::Usage().c_str());
        return 0;
    }
    Settings settings;
    if (!line->settingsFile.empty()) settings.LoadFile(line->settingsFile);
    for (const auto& assignment : line->overrides) settings.Override(assignment);
    const AppFolders folders =
        AppFolders::Resolve(settings.GetString("dataDir"), settings.GetString("cacheDir"),
                            settings.GetString("resourcesDir"));

    if (!run.open.empty()) {
        const std::string problem = PicNameProblem(run.open);
        if (!problem.empty() || !Resources(folders.resources).Exists("SVG/" + run.open)) {
            std::fprintf(stderr, "sparvo: there is no built-in picture named \"%s\" in %s/SVG\n",
                         run.open.c_str(), folders.resources.string().c_str());
            return 2;
        }
    }

    SdlApp::Options options;
    options.headless = line->headless;
    const bool noDisplay = !SdlApp::DisplayAvailable();
    if (noDisplay && !options.headless) {
        std::printf(
            "No display found (DISPLAY and WAYLAND_DISPLAY are unset): playing the demo off "
            "screen.\n");
    }
    auto app = SdlApp::Start(options);
    if (!app) return 1;
    const bool headless = app->headless();
    if (headless) {
        if (run.frames == 0) run.frames = 120;
        if (run.screenshot.empty())
            run.screenshot =
                (folders.cache / (run.demo           ? "headless-demo.png"
                                  : run.open.empty() ? "headless-menu.png"
                                                     : "headless-" + run.open + ".png"))
                    .string();
    }

    Random::InitState(2026);
    PreferenceStore preferences(folders.data / "prefs.db");
    PlayerPrefs::Use(&preferences);
    settings.SetFolders(folders.resources, folders.data, folders.cache);
    World world;
    DesktopHost host(world, settings, folders.data);
    HostBridge::Set(&host);
    app->Attach(world);
    if (run.demo) {
        BuildDemoScene(world, 5000);
    } else {
        LaunchOptions& launch = world.Service<LaunchOptions>();
        launch.folders = folders;
        launch.openPicture = run.open;
        launch.effectEditor = settings.GetBool("effectEditor");
        GameScenes::Register(world);
        world.LoadScene(GameScenes::kConsent);
    }
    const int played = app->Run(world, run.frames > 0 ? run.frames : -1);
    preferences.Flush();
    HostBridge::Set(nullptr);

    std::printf("Sparvo Sequins%s: %d frames (%s), scene \"%s\", %d draw calls for the last one.\n",
                run.demo ? " demo" : "", played, app->describe().c_str(),
                world.activeSceneName().c_str(), app->device().stats().drawCalls);
    if (!run.screenshot.empty()) {
        auto pixels = app->Screenshot();
        auto png = pixels ? Png::Encode(*pixels) : std::nullopt;
        if (!png || !Files::WriteAtomic(run.screenshot, *png, &error)) {
            std::fprintf(stderr, "sparvo: the screenshot could not be written: %s\n",
                         error.c_str());
            return 1;
        }
        std::printf("Screenshot written to %s\n", run.screenshot.c_str());
    }
    return 0;
}
