// A frame of the menu's template grid, drawn by the software renderer at 540 x 960, with four
// preview videos playing in the cells on screen (each decoded, converted to RGBA and uploaded as
// its frames come due), against a frame of the same grid for a player who sees no videos. The two
// grids live side by side and their runs interleave.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "catalog/ResMgr.h"
#include "menus/GalleryBuilder.h"
#include "menus/Item.h"
#include "menus/TemplatePreview.h"
#include "platform/codec/Bitmap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/media/Mp4Recorder.h"
#include "platform/render/Display.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/SceneUi.h"

namespace sparvo {

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kTemplates = 40;
constexpr int kVideos = 4;
constexpr int kVideoSide = 320;
constexpr int kVideoFrames = 150;  // five seconds at 30 a second
constexpr double kFrame = 1.0 / 60.0;

std::string Name(int i) {
    return "t" + std::to_string(i);
}

// A frame of a replay-like preview: a board of round sequins of many colors, the first
// `painted` of them in their colors and the rest as grey dots.
Bitmap ReplayFrame(int painted, int seed) {
    constexpr int kCells = 20;
    constexpr int kCell = kVideoSide / kCells;
    Bitmap frame{kVideoSide, kVideoSide,
                 std::vector<uint8_t>(static_cast<size_t>(kVideoSide * kVideoSide * 4), 255)};
    for (int y = 0; y < kVideoSide; ++y) {
        for (int x = 0; x < kVideoSide; ++x) {
            const int cell = (y / kCell) * kCells + x / kCell;
            const float dx = static_cast<float>(x % kCell) - kCell / 2.0f + 0.5f;
            const float dy = static_cast<float>(y % kCell) - kCell / 2.0f + 0.5f;
            uint8_t* p = &frame.rgba[static_cast<size_t>((y * kVideoSide + x) * 4)];
            if (std::sqrt(dx * dx + dy * dy) > kCell / 2.0f - 1) {
                p[0] = p[1] = p[2] = 24;
                continue;
            }
            const int hue = (cell * 37 + seed * 11) % 256;
            if (cell < painted) {
                p[0] = static_cast<uint8_t>(hue);
                p[1] = static_cast<uint8_t>(255 - hue);
                p[2] = static_cast<uint8_t>((hue * 3) % 256);
            } else {
                p[0] = p[1] = p[2] = 90;
            }
        }
    }
    return frame;
}

bool RecordPreview(const std::filesystem::path& file, int seed) {
    RecordingSettings settings;
    settings.width = settings.height = kVideoSide;
    settings.bitsPerSecond = 1'000'000;
    Mp4Recorder recorder(file, settings);
    constexpr int kSequins = 400;
    for (int i = 0; i < kVideoFrames; ++i) {
        const double at = i / 30.0;
        const Bitmap frame = ReplayFrame(kSequins * (i + 1) / kVideoFrames, seed);
        while (!recorder.AddFrame(frame, at)) {
            if (!recorder.IsDue(at)) break;
        }
    }
    recorder.Finish();
    return recorder.WaitForResult(30) && std::filesystem::exists(file);
}

// A shipped folder of templates whose thumbnails are the game's own pictures; the first four
// have preview videos, which are already in the data folder when `videos` is set (a player who
// sees no videos never opens them).
std::filesystem::path Catalog(const std::string& folder, bool videos) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / folder;
    const std::filesystem::path assets = SPARVO_ASSETS_DIR;
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Gary");
    std::filesystem::create_directories(root / "data");
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "Gary"))
        pictures.push_back(entry.path());
    std::string list = "{\"Item\":[";
    for (int i = 0; i < kTemplates; ++i) {
        const std::string name = Name(i);
        list += (i ? "," : "") + std::string("{\"picName\":\"") + name +
                "\",\"templateType\":0,\"index\":" + std::to_string(i + 1) +
                ",\"thumbnailpath\":\"Gary/" + name +
                "\",\"activeTime\":\"\",\"templateVideo\":\"" + (i < kVideos ? "1" : "") + "\"}";
        std::filesystem::create_symlink(pictures[static_cast<size_t>(i) % pictures.size()],
                                        root / "Gary" / (name + ".png"));
        if (videos && i < kVideos && !RecordPreview(root / "data" / (name + ".mp4"), i)) return {};
    }
    std::ofstream(root / "data.txt") << list << "]}";
    return root;
}

class MenuGrid {
public:
    explicit MenuGrid(bool videos) : device_(RenderDevice::ForSurface(kWidth, kHeight)) {
        PlayerPrefs::Use(&prefs_);
        prefs_.SetString(TemplatePreview::kVideoGroupKey,
                         videos ? TemplatePreview::kVideoGroup : "ab_0510_videolist_a");
        Display& display = world_.Service<Display>();
        display.width = kWidth;
        display.height = kHeight;
        display.device = device_.get();
        const std::filesystem::path shipped =
            Catalog(videos ? "sparvo-menu-videos" : "sparvo-menu-still", videos);
        if (shipped.empty()) return;
        ResMgr& resources = world_.CreateObject("ResMgr").AddComponent<ResMgr>();
        resources.folders = {shipped / "data", shipped / "cache", shipped};
        GameObject& canvas = scene_ui::CanvasObject(world_, "Canvas");
        GalleryBuilder::BuildGallery(world_, canvas.transform(),
                                     {.dataFolder = shipped / "data", .resourcesFolder = shipped});
        world_.Step(kFrame);
        for (Item* item : world_.FindObjectsOfType<Item>()) {
            TemplatePreview* preview = item->gameObject().GetComponent<TemplatePreview>();
            if (!preview || !item->itemData) continue;
            preview->videoFolder = shipped / "data";
            preview->Show(item->itemData);
        }
        for (int i = 0; i < 90; ++i) world_.Step(kFrame);
    }
    ~MenuGrid() { PlayerPrefs::Use(nullptr); }
    MenuGrid(const MenuGrid&) = delete;
    MenuGrid& operator=(const MenuGrid&) = delete;

    int VideosPlaying() {
        PlayerPrefs::Use(&prefs_);
        int playing = 0;
        for (const TemplatePreview* preview : world_.FindObjectsOfType<TemplatePreview>())
            playing += preview->playing();
        return playing;
    }

    void Frame() {
        PlayerPrefs::Use(&prefs_);
        world_.Step(kFrame);
        device_->RenderFrame(world_, false);
    }

private:
    PreferenceStore prefs_{":memory:"};
    World world_;
    std::unique_ptr<RenderDevice> device_;
};

// Both grids live side by side, so that their runs can interleave; each world reads its own
// store while it steps.
MenuGrid& Grid(bool videos) {
    static MenuGrid withVideos(true);
    static MenuGrid still(false);
    return videos ? withVideos : still;
}

void BM_GridWithFourVideos(benchmark::State& state) {
    MenuGrid& grid = Grid(true);
    if (grid.VideosPlaying() != kVideos) {
        state.SkipWithError(("videos playing: " + std::to_string(grid.VideosPlaying())).c_str());
        return;
    }
    for (auto _ : state) grid.Frame();
}

void BM_StillGrid(benchmark::State& state) {
    MenuGrid& grid = Grid(false);
    if (grid.VideosPlaying() != 0) {
        state.SkipWithError("a video plays in the still grid");
        return;
    }
    for (auto _ : state) grid.Frame();
}

BENCHMARK(BM_GridWithFourVideos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillGrid)->Unit(benchmark::kMillisecond);

}  // namespace

std::vector<bench::RatioReporter::Comparison> Comparisons() {
    bench::RatioReporter::Comparison c{"a frame of the grid with four preview videos playing",
                                       "BM_GridWithFourVideos", "BM_StillGrid"};
    c.goal = 1.5;
    return {c};
}

}  // namespace sparvo

// The two runs interleave unless told otherwise, so that the load of a shared machine falls on
// both alike.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    return sparvo::bench::RunWithRatios(static_cast<int>(args.size()), args.data(),
                                        sparvo::Comparisons());
}
