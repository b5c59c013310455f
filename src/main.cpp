// sparvo: the game's program. Opens a window on the game (or, with --demo, the engine's demo
// scene, or with --open a picture at once). With --autoplay a player made of code paints a
// built-in picture, leaves half way, comes back and finishes it, and writes what it did. With no
// display it plays off screen: the autoplay demo, or (with --headless) frames and a screenshot.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/LaunchOptions.h"
#include "catalog/ItemData.h"
#include "demo/AutoPlayer.h"
#include "demo/DemoScene.h"
#include "platform/backend/desktop/DesktopHost.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/codec/NumberText.h"
#include "platform/codec/Png.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/host/Clock.h"
#include "platform/host/CommandLine.h"
#include "platform/host/HostBridge.h"
#include "platform/net/WebClient.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"
#include "platform/storage/Settings.h"

namespace {

using namespace sparvo;

constexpr const char* kOwnOptions =
    "[--frames N] [--screenshot FILE] [--autoplay PICNAME [--out DIR] [--resume]] [--demo]\n"
    "  [--until-menu [--timeout S]] [--memory-at N[,N...]]";
constexpr const char* kOptionLines =
    "  --settings FILE        read settings from FILE (JSON; the keys are in docs/settings.md)\n"
    "  --set KEY=VALUE        override one setting, e.g. --set effectEditor=1 (repeatable)\n"
    "  --data-dir DIR         keep the player's progress in DIR\n"
    "  --cache-dir DIR        keep downloads and screenshots in DIR\n"
    "  --open PICNAME         open the built-in picture assets/SVG/PICNAME.txt at once\n"
    "  --headless             play off screen, with no window\n"
    "  --frames N             stop after N frames (the autoplay too)\n"
    "  --screenshot FILE      save the last frame as a PNG (headless)\n"
    "  --autoplay PICNAME     a player made of code paints the picture, leaves and finishes it\n"
    "  --out DIR              where the autoplay keeps its data, report and picture\n"
    "  --resume               the autoplay goes on from the progress kept in DIR/data\n"
    "  --demo                 the engine's board demo\n"
    "  --editor               the authors' sequin file editor (open, resize, save a picture)\n"
    "  --until-menu           run on the real clock until the first frame with the menu in front\n"
    "                         is presented, tell how long after the program began it came and\n"
    "                         exit 0; exit 1 with what it was waiting for when --timeout S\n"
    "                         seconds (default 60) pass first\n"
    "  --set clock.today=YYYY-MM-DD  play as if it were that day\n"
    "  --memory-at N[,N...]   tell the resident memory after each frame N\n"
    "  --help                 this list\n";
constexpr const char* kDemoPicture = "guitar";  // the smallest built-in picture
constexpr int kAutoplayFrameLimit = 100000;
constexpr int kAutoplayDrawEvery = 10;  // off screen nobody watches every frame

struct RunOptions {
    int frames = 0;  // 0: until the window closes
    std::string screenshot;
    bool demo = false;
    bool resume = false;  // the autoplay goes on from the progress it kept
    bool untilMenu = false;
    double untilMenuSeconds = 60;  // --timeout
    bool timeoutGiven = false;
    std::vector<int> memoryAt;  // frames after which the resident memory is told
    std::string open;           // a built-in picture to open at once
    std::string autoplay;       // a built-in picture for the player made of code
    std::filesystem::path out;
};

// The program takes no plain arguments.
bool NoPlainArguments(const std::vector<std::string>& arguments, std::string& error) {
    if (arguments.empty()) return true;
    error = arguments.front() + " is not an option of sparvo";
    return false;
}

bool IsOwnValuedOption(const std::string& arg) {
    return arg == "--frames" || arg == "--screenshot" || arg == "--open" || arg == "--autoplay" ||
           arg == "--out" || arg == "--memory-at" || arg == "--timeout";
}

// "200,2000": positive frame numbers.
bool TakeFrameList(std::vector<int>& frames, const std::string& value) {
    std::string::size_type from = 0;
    while (from <= value.size()) {
        const auto comma = std::min(value.find(',', from), value.size());
        auto n = NumberText::ParseInt(value.substr(from, comma - from));
        if (!n || *n < 1) {
            std::fprintf(stderr,
                         "sparvo: --memory-at needs positive whole numbers, e.g. 200,2000\n");
            return false;
        }
        frames.push_back(*n);
        from = comma + 1;
    }
    return true;
}

bool TakeOwnValue(RunOptions& run, const std::string& option, const std::string& value) {
    if (option == "--memory-at") return TakeFrameList(run.memoryAt, value);
    if (option == "--timeout") {
        auto seconds = NumberText::ParseDouble(value);
        if (!seconds || *seconds <= 0) {
            std::fprintf(stderr, "sparvo: --timeout needs a positive number of seconds\n");
            return false;
        }
        run.untilMenuSeconds = *seconds;
        run.timeoutGiven = true;
        return true;
    }
    if (option == "--frames") {
        auto n = NumberText::ParseInt(value);
        if (!n || *n < 1) {
            std::fprintf(stderr, "sparvo: --frames needs a positive whole number\n");
            return false;
        }
        run.frames = *n;
    } else if (option == "--screenshot") {
        run.screenshot = value;
    } else if (option == "--open") {
        run.open = value;
    } else if (option == "--autoplay") {
        run.autoplay = value;
    } else {
        run.out = value;
    }
    return true;
}

// Takes this program's own options out of argv; the rest is the common command line.
bool TakeOwnOptions(int argc, char** argv, RunOptions& run, std::vector<const char*>& common) {
    common.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--demo") {
            run.demo = true;
        } else if (arg == "--editor") {
            common.push_back("--set");
            common.push_back("editor=1");
        } else if (arg == "--until-menu") {
            run.untilMenu = true;
        } else if (arg == "--resume") {
            run.resume = true;
        } else if (!IsOwnValuedOption(arg)) {
            common.push_back(argv[i]);
        } else if (i + 1 >= argc || CommandLine::IsOptionName(argv[i + 1])) {
            std::fprintf(stderr, "sparvo: %s needs a value\n", arg.c_str());
            return false;
        } else if (!TakeOwnValue(run, arg, argv[++i])) {
            return false;
        }
    }
    if (run.timeoutGiven && !run.untilMenu) {
        std::fprintf(stderr, "sparvo: --timeout S goes with --until-menu\n");
        return false;
    }
    if ((!run.out.empty() || run.resume) && run.autoplay.empty()) {
        std::fprintf(stderr, "sparvo: %s goes with --autoplay PICNAME\n",
                     run.resume ? "--resume" : "--out DIR");
        return false;
    }
    return true;
}

// A settings file that was named but is not there is told, and the defaults apply.
void LoadSettings(Settings& settings, const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        Log::Warning("the settings file ", file.string(), " is a folder; defaults apply");
    else if (!std::filesystem::exists(file, ec))
        Log::Warning("there is no settings file ", file.string(), "; defaults apply");
    else
        settings.LoadFile(file);
}

bool IsBuiltInPicture(const AppFolders& folders, const std::string& name) {
    if (name.empty()) return true;
    if (PicNameProblem(name).empty() && Resources(folders.resources).Exists("SVG/" + name))
        return true;
    std::fprintf(stderr, "sparvo: there is no built-in picture named \"%s\" in %s/SVG\n",
                 name.c_str(), folders.resources.string().c_str());
    return false;
}

// What a folder of the autoplay's holds when the autoplay made it.
constexpr const char* kAutoplayMark = ".sparvo-autoplay";

bool IsMissingOrEmpty(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) return true;
    return std::filesystem::is_directory(folder, ec) && std::filesystem::is_empty(folder, ec);
}

// The autoplay keeps its own progress in DIR/data, fresh for every run unless it resumes. It only
// ever removes a data folder it made itself (the one holding its mark), and refuses any other DIR
// that is not empty.
bool PrepareAutoplayFolders(RunOptions& run, AppFolders& folders) {
    if (run.out.empty()) run.out = folders.cache / "autoplay";
    const std::filesystem::path data = run.out / "data";
    const bool ours = Files::Exists(data / kAutoplayMark);
    if (!ours && !IsMissingOrEmpty(run.out)) {
        std::fprintf(stderr,
                     "sparvo: %s holds files the autoplay did not make; name a new or empty "
                     "folder with --out\n",
                     run.out.string().c_str());
        return false;
    }
    folders.data = data;
    if (ours && run.resume) return true;
    std::error_code ec;
    if (ours) std::filesystem::remove_all(data, ec);
    std::string error;
    if (ec || !Files::EnsureFolder(data) ||
        !Files::WriteAtomic(data / kAutoplayMark,
                            "made by sparvo --autoplay, made anew by each run\n", &error)) {
        std::fprintf(stderr, "sparvo: the folder %s cannot be made afresh: %s\n",
                     data.string().c_str(), ec ? ec.message().c_str() : error.c_str());
        return false;
    }
    return true;
}

// Copies a file of the autoplay's data folder next to the report; false, with the reason, if it
// cannot.
bool CopyOut(const std::filesystem::path& from, const std::filesystem::path& to,
             std::string& error) {
    auto bytes = Files::ReadBytes(from, &error);
    return bytes && Files::WriteAtomic(to, *bytes, &error);
}

int ReportAutoplay(World& world, const RunOptions& run, double wallSeconds) {
    AutoPlayer* player = world.FindObjectOfType<AutoPlayer>(true);
    if (!player) {
        std::fprintf(stderr, "sparvo: the autoplay did not start\n");
        return 1;
    }
    if (!player->done && player->report.failure.empty())
        player->report.failure = "the frames ran out before the picture was finished";
    const AutoPlayer::Report& r = player->report;
    const std::filesystem::path report = run.out / "report.json";
    const std::filesystem::path picture = run.out / (run.autoplay + ".png");
    std::string reportError, pictureError;
    const bool reportWritten =
        Files::WriteAtomic(report, player->ReportText(wallSeconds), &reportError);
    const bool pictureWritten =
        CopyOut(run.out / "data" / (run.autoplay + ".png"), picture, pictureError);
    std::printf(
        "Autoplay of \"%s\": %d sequins painted with %d strokes (%d moves) in %.1f s of game time "
        "(%.1f s here); %d were painted at the start, left at %d, %d came back on reopening; "
        "%s.\n",
        run.autoplay.c_str(), r.sequins, r.strokes, r.moves, r.gameSeconds, wallSeconds,
        r.paintedAtStart, r.paintedBeforeLeaving, r.restoredOnReturn,
        r.failure.empty() ? "complete" : ("stopped: " + r.failure).c_str());
    if (reportWritten)
        std::printf("Report: %s\n", report.string().c_str());
    else
        std::fprintf(stderr, "sparvo: the report cannot be written: %s\n", reportError.c_str());
    if (pictureWritten)
        std::printf("Progress picture: %s\n", picture.string().c_str());
    else
        std::fprintf(stderr, "sparvo: no progress picture: %s\n", pictureError.c_str());
    return r.failure.empty() && reportWritten && pictureWritten ? 0 : 1;
}

bool WriteScreenshot(SdlApp& app, const std::string& path) {
    std::string error;
    auto pixels = app.Screenshot();
    auto png = pixels ? Png::Encode(*pixels) : std::nullopt;
    if (!png || !Files::WriteAtomic(path, *png, &error)) {
        std::fprintf(stderr, "sparvo: the screenshot could not be written: %s\n", error.c_str());
        return false;
    }
    std::printf("Screenshot written to %s\n", path.c_str());
    return true;
}

std::string DefaultScreenshot(const AppFolders& folders, const RunOptions& run) {
    const std::string name = run.demo            ? "headless-demo.png"
                             : !run.open.empty() ? "headless-" + run.open + ".png"
                                                 : "headless-menu.png";
    return (folders.cache / name).string();
}

// What the start reads from disk. It is read on a worker thread while the window and its renderer
// come up, which takes most of the start.
struct StartFiles {
    std::unique_ptr<PreferenceStore> preferences;
};

StartFiles ReadStartFiles(const AppFolders& folders) {
    StartFiles files;
    files.preferences = std::make_unique<PreferenceStore>(folders.data / "prefs.db");
    return files;
}

// This process's resident memory in MiB (0 when it cannot be read).
double ResidentMebibytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Tells the resident memory after each of the given frames (hooked after the app's drawing).
void TellMemoryAt(World& world, const std::vector<int>& frames) {
    if (frames.empty()) return;
    // The world runs a copy of its hook each frame: the count lives outside it.
    auto played = std::make_shared<int>(0);
    world.AddFrameHook(FramePhase::Render, [frames, played] {
        ++*played;
        if (std::find(frames.begin(), frames.end(), *played) == frames.end()) return;
        std::printf("frame %d: resident memory %.1f MiB\n", *played, ResidentMebibytes());
        std::fflush(stdout);
    });
}

// What the start is waiting for while the menu is not in front yet.
std::string WaitingFor(const World& world) {
    if (world.activeSceneIndex() != GameScenes::kGame)
        return "the scene \"" + world.activeSceneName() + "\" to let the game scene in";
    return "the menu to come in front";
}

// Ends the run once the first frame with the menu in front is presented, telling when, or once
// `limitSeconds` have passed without it (status 1). Hooked after the app's drawing, it runs once
// the frame is out.
void StopAtFirstMenuFrame(World& world, bool headless, std::chrono::steady_clock::time_point began,
                          double limitSeconds, int& status) {
    world.AddFrameHook(FramePhase::Render, [&world, &status, headless, began, limitSeconds] {
        if (world.quitRequested()) return;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (GameScenes::MenuInFront(world)) {
            std::printf("The first menu frame was %s %.3f s after the program began.\n",
                        headless ? "drawn" : "presented", seconds);
        } else if (seconds > limitSeconds) {
            std::printf("No menu after %.1f s: still waiting for %s.\n", limitSeconds,
                        WaitingFor(world).c_str());
            status = 1;
        } else {
            return;
        }
        std::fflush(stdout);
        world.Quit();
    });
}

// The "clock.today" setting: the game plays as if it were that day.
bool SetToday(const Settings& settings) {
    const std::string today = settings.GetString("clock.today");
    if (today.empty()) return true;
    auto date = Clock::Parse(today);
    if (!date) {
        std::fprintf(stderr, "sparvo: clock.today takes a date as YYYY-MM-DD, not %s\n",
                     today.c_str());
        return false;
    }
    Clock::SetToday(*date);
    return true;
}

Reachability ReachabilityOf(const Settings& settings, const RunOptions& run) {
    // The player made of code paints a built-in picture and needs nothing from a server.
    if (!run.autoplay.empty()) return Reachability::Offline;
    const std::string network = settings.GetString("network");
    if (network == "online") return Reachability::Online;
    if (network == "offline") return Reachability::Offline;
    return Reachability::Auto;
}

}  // namespace

int main(int argc, char** argv) {
    const auto began = std::chrono::steady_clock::now();
    RunOptions run;
    std::vector<const char*> common;
    if (!TakeOwnOptions(argc, argv, run, common)) return 2;
    std::string error;
    auto line = CommandLine::Parse(static_cast<int>(common.size()), common.data(), &error);
    if (!line || !NoPlainArguments(line->arguments, error)) {
        std::fprintf(stderr, "sparvo: %s\n%s  %s\n", error.c_str(), CommandLine::Usage().c_str(),
                     kOwnOptions);
        return 2;
    }
    if (line->help) {
        std::printf("%s  %s\n\n%s", CommandLine::Usage().c_str(), kOwnOptions, kOptionLines);
        return 0;
    }
    Settings settings;
    if (!line->settingsFile.empty()) LoadSettings(settings, line->settingsFile);
    for (const auto& assignment : line->overrides) settings.Override(assignment);
    AppFolders folders =
        AppFolders::Resolve(settings.GetString("dataDir"), settings.GetString("cacheDir"),
                            settings.GetString("resourcesDir"));

    if (!SetToday(settings)) return 2;

    SdlApp::Options options;
    options.headless = line->headless;
    options.realClock = run.untilMenu;
    options.width = std::clamp(settings.GetInt("windowWidth", options.width), 240, 4096);
    options.height = std::clamp(settings.GetInt("windowHeight", options.height), 320, 4096);
    if (!run.autoplay.empty()) options.headlessDrawEvery = kAutoplayDrawEvery;
    const bool noDisplay = !SdlApp::DisplayAvailable();
    if (noDisplay && !options.headless && run.autoplay.empty() && !run.demo) {
        std::printf(
            "No display found (DISPLAY and WAYLAND_DISPLAY are unset): a player made of code "
            "paints \"%s\" off screen.\n",
            kDemoPicture);
        run.autoplay = kDemoPicture;
    }
    if (!IsBuiltInPicture(folders, run.open) || !IsBuiltInPicture(folders, run.autoplay)) return 2;
    if (!run.autoplay.empty() && !PrepareAutoplayFolders(run, folders)) return 1;
    // The demo tells what it did at the end; the game's running notes would drown that.
    if (!run.autoplay.empty()) Log::SetMinimumLevel(LogLevel::Warning);

    std::future<StartFiles> reading = std::async(std::launch::async, ReadStartFiles, folders);
    auto app = SdlApp::Start(options);
    StartFiles files = reading.get();
    if (!app) return 1;
    if (app->headless() && run.autoplay.empty()) {
        if (run.frames == 0 && !run.untilMenu) run.frames = 120;
        if (run.screenshot.empty()) run.screenshot = DefaultScreenshot(folders, run);
    }

    // The player made of code and the demo play the same way every time; a player's own draws
    // (A/B groups, switches, the daily pool) differ from one install to the next.
    Random::InitState(!run.autoplay.empty() || run.demo ? 2026 : std::random_device{}());
    PlayerPrefs::Use(files.preferences.get());
    settings.SetFolders(folders.resources, folders.data, folders.cache);
    // The web client outlives the world: routines the world stops as it goes may still ask it.
    WebClient web;
    World world;
    world.Provide<Settings>(settings);
    web.SetReachability(ReachabilityOf(settings, run));
    web.Attach(world);
    world.Provide<WebClient>(web);
    DesktopHost host(world, settings, folders.data);
    HostBridge::Set(&host);
    app->Attach(world);
    if (run.demo) {
        BuildDemoScene(world, 5000);
    } else {
        LaunchOptions& launch = world.Service<LaunchOptions>();
        launch.folders = folders;
        launch.resources = Resources(folders.resources);
        launch.openPicture = run.open;
        launch.autoplay = run.autoplay;
        launch.effectEditor = settings.GetBool("effectEditor");
        launch.askConsent = !app->headless() && run.autoplay.empty();
        GameScenes::Register(world);
        world.LoadScene(GameScenes::kConsent);
    }
    TellMemoryAt(world, run.memoryAt);
    int status = 0;
    if (run.untilMenu)
        StopAtFirstMenuFrame(world, app->headless(), began, run.untilMenuSeconds, status);
    const auto started = std::chrono::steady_clock::now();
    const int frameLimit =
        !run.autoplay.empty() && run.frames == 0 ? kAutoplayFrameLimit : run.frames;
    const int played = app->Run(world, frameLimit > 0 ? frameLimit : -1);
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    files.preferences->Flush();
    HostBridge::Set(nullptr);
    web.Detach();

    std::printf("Sparvo Sequins%s: %d frames (%s), scene \"%s\", %d draw calls for the last one.\n",
                run.demo ? " demo" : "", played, app->describe().c_str(),
                world.activeSceneName().c_str(), app->device().stats().drawCalls);
    if (!run.autoplay.empty()) status = ReportAutoplay(world, run, wallSeconds);
    if (!run.screenshot.empty() && !WriteScreenshot(*app, run.screenshot)) status = 1;
    return status;
}
