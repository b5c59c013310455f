/*
 * Films a stored painting as it is repainted and delivers it as an MP4 or a GIF. Replay reads the
 * options, finds the picture's document and copies the player's store to a scratch folder before
 * it starts an app off screen. ReplayStage runs the game scene on that copy in fixed steps of 1/30
 * s: Open waits for the picture, then Film waits for the recorder. Deliver takes the finished film
 * to the requested file. The scratch folder is declared ahead of the app and the stage, so it
 * outlasts both.
 */
#include "Replay.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "Content.h"
#include "app/GameScenes.h"
#include "app/LaunchOptions.h"
#include "board/painting/GamingUI.h"
#include "catalog/ItemData.h"
#include "menus/MenuUI.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/codec/NumberText.h"
#include "platform/engine/World.h"
#include "platform/media/GifWriter.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"
#include "platform/storage/Settings.h"
#include "share/VideoCaptureManager.h"

namespace sparvo::author {

namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 30;
constexpr double kLeastSeconds = 2;
constexpr double kMostSeconds = 60;
constexpr int kLeastSide = 16;
constexpr int kMostSide = 4096;
constexpr double kOpeningPatience = 30;   // game seconds for the picture to open
constexpr double kEncoderPatience = 120;  // wall seconds for the file to be completed
constexpr int kGifWidestAtMost = 480;     // as the share screen's GIF
constexpr const char* kStore = "prefs.db";

struct ReplayOptions {
    fs::path dataDir;
    std::string picName;
    fs::path out;
    fs::path resources;
    double seconds = 5;
    int width = 480;
    int height = 854;
    bool gif = false;
};

std::optional<double> SecondsOption(const std::string& text) {
    auto n = NumberText::ParseDouble(text);
    if (n && std::isfinite(*n) && *n >= kLeastSeconds && *n <= kMostSeconds) return *n;
    Fail(kUsage, "--seconds takes a length from 2 to 60 seconds");
    return std::nullopt;
}

// "WxH", both sides even (as H.264's colour planes need) and from 16 to 4096 pixels.
bool ReadSize(const std::string& text, ReplayOptions& options) {
    const size_t x = text.find('x');
    // Without an 'x' both sides stay empty, so the one check below refuses a missing separator, a
    // bad number and an odd or outlying side alike. The options change only once both sides fit.
    auto w = x == std::string::npos ? std::nullopt : NumberText::ParseInt(text.substr(0, x));
    auto h = x == std::string::npos ? std::nullopt : NumberText::ParseInt(text.substr(x + 1));
    auto fits = [](const std::optional<int>& side) {
        return side && *side >= kLeastSide && *side <= kMostSide && *side % 2 == 0;
    };
    if (!fits(w) || !fits(h)) {
        Fail(kUsage, "--size takes WxH, two even numbers of pixels from 16 to 4096");
        return false;
    }
    options.width = *w;
    options.height = *h;
    return true;
}

// The two bare words are taken in order, the data folder and then the picture name, and options
// may stand between them. A third bare word, an unknown option and an option without its value all
// end in the same refusal.
std::optional<ReplayOptions> ReadOptions(const std::vector<std::string>& args) {
    ReplayOptions options;
    std::vector<std::string> names;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool valued = i + 1 < args.size();
        if (a == "-o" && valued) {
            options.out = args[++i];
        } else if (a == "--seconds" && valued) {
            auto seconds = SecondsOption(args[++i]);
            if (!seconds) return std::nullopt;
            options.seconds = *seconds;
        } else if (a == "--size" && valued) {
            if (!ReadSize(args[++i], options)) return std::nullopt;
        } else if (a == "--resources" && valued) {
            options.resources = args[++i];
        } else if (!a.starts_with("-") && names.size() < 2) {
            names.push_back(a);
        } else {
            Fail(kUsage, "unexpected argument " + Printable(a) + " (see --help)");
            return std::nullopt;
        }
    }
    if (names.size() != 2 || options.out.empty()) {
        Fail(kUsage, "replay needs DATA_DIR, PICNAME and -o FILE.mp4 or FILE.gif");
        return std::nullopt;
    }
    options.dataDir = names[0];
    options.picName = names[1];
    // The name becomes part of file paths in DocumentOf, so it is checked before one is built from
    // it.
    if (const std::string problem = PicNameProblem(options.picName); !problem.empty()) {
        Fail(kUsage, "the picture name " + Printable(options.picName) + " is unusable: " + problem);
        return std::nullopt;
    }
    // The extension alone chooses the format, and it is compared exactly: clip.gif makes a GIF,
    // clip.GIF is refused.
    const std::string extension = options.out.extension().string();
    if (extension != ".mp4" && extension != ".gif") {
        Fail(kUsage, "-o names an .mp4 or a .gif file");
        return std::nullopt;
    }
    options.gif = extension == ".gif";
    if (options.resources.empty()) options.resources = AppFolders::FindResources();
    return options;
}

// A folder of this run's own, gone when the run ends: the game scene writes into it, never into
// the player's data folder.
class Scratch {
public:
    // The process id keeps apart runs that go on at the same time. Ids are used again, so a folder
    // left under the same name is removed first; an old log beside a new store would not belong to
    // it.
    Scratch()
        : folder_(fs::temp_directory_path() /
                  ("sparvo-replay-" + std::to_string(static_cast<long>(getpid())))) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        // create_directories gives true only for a folder it has just made. If the removal failed
        // and the old cache folder is still there, made_ is therefore false and the run stops.
        made_ = fs::create_directories(folder_ / "cache", ignored);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // Each object removes the folder when it goes, so a copy would take it away from the one still
    // in use.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& folder() const { return folder_; }
    bool made() const { return made_; }

private:
    fs::path folder_;
    bool made_ = false;
};

// The player's store copied, with its write-ahead log, so that nothing the game scene does while
// it plays reaches the player's own.
bool CopyStore(const fs::path& dataDir, const fs::path& scratch, std::string& error) {
    if (!fs::is_regular_file(dataDir / kStore)) {
        error = (dataDir / kStore).string() + " is not there";
        return false;
    }
    // The log can hold changes not yet moved into the main file, so a copy without it could lack
    // the latest strokes. Both files keep their names, because the log is found by the store's
    // name with "-wal" added. There may be no log, and then it is skipped.
    for (const char* suffix : {"", "-wal"}) {
        const fs::path from = dataDir / (std::string(kStore) + suffix);
        if (!fs::exists(from)) continue;
        std::error_code failed;
        fs::copy_file(from, scratch / from.filename(), fs::copy_options::overwrite_existing,
                      failed);
        if (failed) {
            error = from.string() + " cannot be read: " + failed.message();
            return false;
        }
    }
    return true;
}

// The picture's document: the player's own (a creation, an edited picture) or a shipped one.
std::optional<std::string> DocumentOf(const ReplayOptions& options) {
    // The player's file is tried first, so an edited picture wins over the shipped one of the same
    // name.
    if (auto own = Files::ReadText(options.dataDir / (options.picName + ".txt"))) return own;
    return Resources(options.resources).LoadText("SVG/" + options.picName);
}

// The game scene off screen, on the copied store, with the picture open.
class ReplayStage {
public:
    // The order here matters: the copied store becomes the current one, and the settings and
    // launch options get their scratch folders, before the game scene is loaded and can ask for
    // them.
    ReplayStage(SdlApp& app, const ReplayOptions& options, const fs::path& scratch)
        : app_(app), prefs_(scratch / kStore) {
        PlayerPrefs::Use(&prefs_);
        settings_.SetFolders(options.resources, scratch, scratch / "cache");
        world_->Provide<Settings>(settings_);
        app_.Attach(*world_);
        LaunchOptions& launch = world_->Service<LaunchOptions>();
        launch.folders = AppFolders::Resolve(scratch, scratch / "cache", options.resources);
        launch.resources = Resources(options.resources);
        GameScenes::Register(*world_);
        world_->LoadScene(GameScenes::kGame);
        // One frame runs before Open looks for the screen's instance.
        Step();
    }
    ~ReplayStage() {
        world_.reset();  // the scene goes while it can still reach the store
        // The store is destroyed right after this body, so PlayerPrefs must stop pointing to it
        // now.
        PlayerPrefs::Use(nullptr);
    }
    ReplayStage(const ReplayStage&) = delete;
    ReplayStage& operator=(const ReplayStage&) = delete;

    const PreferenceStore& prefs() const { return prefs_; }
    // Game time moves on by 1/30 s however long the call takes, so the loops that add
    // kFrameSeconds count game seconds and not wall time.
    void Step() { app_.StepFrame(*world_, kFrameSeconds); }

    // Opens the picture as the menu does and waits for its palette; false if it never opened.
    bool Open(const std::string& document, const std::string& picName) {
        GamingUI* screen = GamingUI::Instance();
        if (!screen) return false;
        screen->curItemData = ItemData{};
        screen->curItemData.picName = picName;
        if (MenuUI* menu = MenuUI::Instance()) menu->Hide();
        screen->Show(document, picName);
        // Thirty game seconds allow about 900 steps. The wait ends early only when both the
        // opening routine and the pop animation are over.
        for (double t = 0; t < kOpeningPatience; t += kFrameSeconds) {
            Step();
            if (!screen->routine.IsRunning() && !screen->showingPopAnim) break;
        }
        // Judged by the state reached, not by how the loop ended: a pop animation still showing at
        // the limit does not matter, but a running routine or a picture with nothing to paint
        // counts as not opened.
        return screen->allPaintCount() > 0 && !screen->routine.IsRunning();
    }

    // The share screen's replay: the board repainted in its painting order while the recorder
    // films it. The path of the finished file, or nothing.
    std::optional<fs::path> Film(const ReplayOptions& options) {
        // Open must have succeeded first. It is the one that tests for a missing screen, so the
        // pointer is used here without a check.
        GamingUI& screen = *GamingUI::Instance();
        VideoCaptureManager* recorder = VideoCaptureManager::Instance();
        if (!recorder) return std::nullopt;
        // The size and the length are set before the routine starts, since RecordVideo is not
        // given them as arguments.
        recorder->settings.width = options.width;
        recorder->settings.height = options.height;
        screen.replaySeconds = options.seconds;
        screen.StartRoutine(screen.RecordVideo(false, true));
        // The replay gets ten game seconds beyond its own length, so one of 5 s may take up to 15
        // s, about 450 steps. The limit ends the loop even if `replaying` is never cleared.
        const double replayLimit = options.seconds + 10;
        for (double t = 0; t < replayLimit && screen.replaying; t += kFrameSeconds) Step();
        const auto began = std::chrono::steady_clock::now();
        // This wait goes by a steady clock, because finishing the file takes real time that game
        // steps do not measure. Frames are still stepped meanwhile. If the recorder is no longer
        // busy and not complete either, the loop ends at once instead of using up its 120 seconds.
        while (!recorder->recordComplate && recorder->busy() &&
               std::chrono::steady_clock::now() - began <
                   std::chrono::duration<double>(kEncoderPatience))
            Step();
        if (!recorder->recordComplate || recorder->outputPath.empty()) return std::nullopt;
        return fs::path(recorder->outputPath);
    }

private:
    SdlApp& app_;
    // The world is declared last, so the store and the settings it works with are built before it
    // and are still there when it goes.
    PreferenceStore prefs_;
    Settings settings_;
    std::unique_ptr<World> world_ = std::make_unique<World>();
};

// Both formats start from the same finished film: an MP4 is its bytes written out unchanged, a GIF
// is converted from it. The summary is printed only once the file has been written; on failure
// `error` holds the reason.
bool Deliver(const fs::path& video, const ReplayOptions& options, std::string& error) {
    if (options.gif) {
        // The width asked for is never above that of the film: --size 320x568 gives 320, while
        // 1080x1920 is held to 480.
        const GifWriter::Outcome made = GifWriter::FromVideo(
            video, options.out, {std::min(kGifWidestAtMost, options.width), 4 * 1024 * 1024});
        if (!made.written) error = made.error;
        if (made.written)
            std::printf("%s: GIF %d x %d, %d frames, %zu bytes\n", options.out.string().c_str(),
                        made.width, made.height, made.frames, made.bytes);
        return made.written;
    }
    auto bytes = Files::ReadBytes(video, &error);
    if (!bytes || !Files::WriteAtomic(options.out, *bytes, &error)) return false;
    std::printf("%s: MP4 %d x %d, 30 fps, %.1f s of replay, %zu bytes\n",
                options.out.string().c_str(), options.width, options.height, options.seconds,
                bytes->size());
    return true;
}

}  // namespace

int Replay(const std::vector<std::string>& args) {
    const std::optional<ReplayOptions> options = ReadOptions(args);
    if (!options) return kUsage;
    // Looked up before the scratch folder and the app are made, so a wrong name ends the run
    // early.
    const std::optional<std::string> document = DocumentOf(*options);
    if (!document)
        return Fail(kUnreadable, "there is no picture named " + options->picName + " in " +
                                     options->dataDir.string() + " or " +
                                     (options->resources / "SVG").string());
    Scratch scratch;
    std::string error;
    if (!scratch.made())
        return Fail(1, "no scratch folder in " + fs::temp_directory_path().string());
    if (!CopyStore(options->dataDir, scratch.folder(), error)) return Fail(kUnreadable, error);

    // Off screen, with no sound: the recorder films the board camera only.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The last argument, 0, leaves a value already in the environment as it is, so the caller can
    // still choose another driver. Both are set before SdlApp::Start, as SDL reads them when it
    // starts.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlApp::Options shell;
    shell.headless = true;
    std::unique_ptr<SdlApp> app = SdlApp::Start(shell);
    if (!app) return Fail(1, "there is no way to draw off screen here");
    std::optional<fs::path> video;
    {
        // The inner block ends the stage before delivery, so the scene and the copied store are
        // closed by then, while the app the stage refers to is still alive.
        ReplayStage stage(*app, *options, scratch.folder());
        // The painting is looked for in the copied store under the picture's name. An empty value
        // means there is nothing to replay, even though the document itself was found.
        if (stage.prefs().GetString(options->picName).empty())
            return Fail(kUnreadable,
                        options->dataDir.string() + " holds no painting of " + options->picName);
        if (!stage.Open(*document, options->picName))
            return Fail(kUnreadable, options->picName + " does not open as a picture");
        video = stage.Film(*options);
    }
    if (!video) return Fail(1, "the replay could not be recorded");
    if (!Deliver(*video, *options, error))
        return Fail(1, options->out.string() + " cannot be written: " + error);
    return 0;
}

}  // namespace sparvo::author
