// A frame of the menu's template grid over a catalog of 1,000 templates, drawn by the software
// renderer at 540 x 960: scrolling through the catalog at a steady fling (rows coming in and
// going out each frame, each new cell asking the resource manager for its shipped thumbnail),
// against a frame of the same grid standing still.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "RatioReporter.h"
#include "catalog/ResMgr.h"
#include "menus/GalleryBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/SceneUi.h"
#include "platform/ui/ScrollRect.h"

namespace sparvo {

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kTemplates = 1000;
constexpr float kFlingPerFrame = 60;  // canvas units, 3,600 a second
constexpr double kFrame = 1.0 / 60.0;

// A shipped folder of 1,000 templates whose thumbnails are the game's own pictures.
std::filesystem::path Catalog() {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / "sparvo-menu-scroll";
    const std::filesystem::path assets = SPARVO_ASSETS_DIR;
    // Links left by an earlier run must go first, since create_symlink fails on a name that
    // exists.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Gary");
    // At least one picture is needed, because their count is the divisor when the links are made.
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "Gary"))
        pictures.push_back(entry.path());
    std::string list = "{\"Item\":[";
    for (int i = 0; i < kTemplates; ++i) {
        const std::string name = "t" + std::to_string(i);
        // The comparison prints as 0 or 1, so every third template has type 1: t0 and t1 get 0, t2
        // gets 1. Only the first entry goes without a leading comma, and indices start at 1.
        list += (i ? "," : "") + std::string("{\"picName\":\"") + name +
                "\",\"templateType\":" + std::to_string(i % 3 == 2) +
                ",\"index\":" + std::to_string(i + 1) + ",\"thumbnailpath\":\"Gary/" + name +
                "\",\"activeTime\":\"\",\"templateVideo\":\"\"}";
        // The pictures are dealt out in turn: with 30 of them, t30 links to the same one as t0.
        // The link carries the .png ending that the path in the list leaves out.
        std::filesystem::create_symlink(pictures[static_cast<size_t>(i) % pictures.size()],
                                        root / "Gary" / (name + ".png"));
    }
    // The temporary stream closes at the end of this statement, so the list is written out before
    // the caller builds anything on the folder.
    std::ofstream(root / "data.txt") << list << "]}";
    return root;
}

// Owns the store, the world and the device behind one gallery. Members are destroyed in reverse
// order, so the store outlives the world, and the destructor has already unhooked it from
// PlayerPrefs by then.
class MenuGrid {
public:
    MenuGrid() : device_(RenderDevice::ForSurface(kWidth, kHeight)) {
        PlayerPrefs::Use(&prefs_);
        Display& display = world_.Service<Display>();
        display.width = kWidth;
        display.height = kHeight;
        // Display gets a plain pointer; the device stays owned by this class.
        display.device = device_.get();
        const std::filesystem::path shipped = Catalog();
        ResMgr& resources = world_.CreateObject("ResMgr").AddComponent<ResMgr>();
        resources.folders = {shipped / "data", shipped / "cache", shipped};
        GameObject& canvas = scene_ui::CanvasObject(world_, "Canvas");
        GalleryBuilder::BuildGallery(world_, canvas.transform(),
                                     {.dataFolder = shipped / "data", .resourcesFolder = shipped});
        // A second and a half of game time passes here, so that the work of opening the gallery is
        // not timed with the frames.
        for (int i = 0; i < 90; ++i) world_.Step(kFrame);
        // The path must match the objects the gallery builder makes, since the result is used
        // unchecked. The pointer belongs to the world.
        scroll_ = world_.Find("Canvas/MenuUI/Gallery/Viewport")->GetComponent<ScrollRect>();
    }
    ~MenuGrid() { PlayerPrefs::Use(nullptr); }

    // Moves the content directly, without a drag, and before the step, so the same frame handles
    // the new position. Past the end it jumps back to the top: with a range of 1,000, 960 becomes
    // 1,020 and then 0. Both kinds of frame step and render alike, so they differ only in the
    // move.
    void Frame(bool scrolling) {
        if (scrolling) {
            RectTransform& content = *scroll_->content;
            const float range = scroll_->ScrollRange().y;
            content.anchoredPosition.y += kFlingPerFrame;
            if (content.anchoredPosition.y > range) content.anchoredPosition.y = 0;
        }
        world_.Step(kFrame);
        device_->RenderFrame(world_, false);
    }

private:
    PreferenceStore prefs_{":memory:"};
    World world_;
    std::unique_ptr<RenderDevice> device_;
    ScrollRect* scroll_ = nullptr;
};

// Built on the first call, which both benchmarks make before their timed loop. They share the one
// grid, so the still run stands wherever the scrolling left the content.
MenuGrid& Grid() {
    static MenuGrid grid;
    return grid;
}

void BM_ScrollingGrid(benchmark::State& state) {
    MenuGrid& grid = Grid();
    for (auto _ : state) grid.Frame(true);
}

void BM_StillGrid(benchmark::State& state) {
    MenuGrid& grid = Grid();
    for (auto _ : state) grid.Frame(false);
}

BENCHMARK(BM_ScrollingGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillGrid)->Unit(benchmark::kMillisecond);

}  // namespace

std::vector<bench::RatioReporter::Comparison> Comparisons() {
    // The two names must match the registered functions, or the runs cannot be paired.
    bench::RatioReporter::Comparison c{"1,000 templates, a frame of the grid scrolling",
                                       "BM_ScrollingGrid", "BM_StillGrid"};
    c.goal = 1.5;
    return {c};
}

}  // namespace sparvo

int main(int argc, char** argv) {
    return sparvo::bench::RunWithRatios(argc, argv, sparvo::Comparisons());
}
