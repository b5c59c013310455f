// Recording the game's own replay. The game scene with a finished picture of 5,000 sequins on its
// painting screen, drawn by the accelerated renderer of SDL's offscreen driver at 540 x 960, the
// screen's UI over the board; every frame a world step of 1/30 s (a frame of the video) with the
// device waited for.
//
// The frame: the replay repainting the board while the game's recorder (VideoCaptureManager over
// the camera recorder) films the board camera, against the same replay not filmed.
// The encode: a 5-second replay filmed at 30 frames a second of real time, from the recorder
// being stopped after its last frame to the file being complete, against the replay's length.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RatioReporter.h"
#include "app/GameScenes.h"
#include "board/SequinDocument.h"
#include "board/painting/GamingUI.h"
#include "board/painting/PaintingOrder.h"
#include "menus/MenuUI.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/PlayerPrefs.h"
#include "share/VideoCaptureManager.h"

namespace sparvo {

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kSequins = 5000;
constexpr double kFrame = 1.0 / 30;
constexpr int kReplayFrames = 150;
constexpr double kReplaySeconds = 5;

RenderDevice* Device() {
    static std::unique_ptr<RenderDevice> device;
    static SDL_Window* window = nullptr;
    if (device) return device.get();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_Init(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    if (window) device = RenderDevice::ForWindow(window, false);
    return device.get();
}

void WaitForDevice(SDL_Renderer* r) {
    const SDL_Rect pixel{0, 0, 1, 1};
    Uint32 value = 0;
    SDL_RenderReadPixels(r, &pixel, SDL_PIXELFORMAT_ABGR8888, &value, 4);
    benchmark::DoNotOptimize(value);
}

std::string DocumentText() {
    Random::InitState(9);
    SequinDocument doc;
    doc.sequinSize = 0.06f;
    for (int i = 0; i < kSequins; ++i)
        doc.sequins.push_back({{Random::Range(-2.f, 2.f), Random::Range(-2.f, 2.f)},
                               {static_cast<float>(Random::Range(0, 24)) / 24.0f, 0.5f, 0.25f, 1},
                               0});
    return doc.Write(true);
}

// Every sequin, in an order spread over the board (7919 is prime).
std::string PaintedWhole() {
    std::vector<int> order;
    for (int i = 0; i < kSequins; ++i)
        order.push_back(static_cast<int>((static_cast<long long>(i) * 7919) % kSequins));
    return PaintingOrder::Join(order);
}

// The game scene with the finished picture open, drawn on the device every frame.
class GameBoard {
public:
    explicit GameBoard(RenderDevice& device) : device_(device) {
        PlayerPrefs::Use(&prefs_);
        prefs_.SetString("bench", PaintedWhole());
        Display& display = world_.Service<Display>();
        display.device = &device;
        display.width = kWidth;
        display.height = kHeight;
        world_.AddFrameHook(FramePhase::Render, [this] { device_.RenderFrame(world_, false); });
        recordings_ = std::filesystem::temp_directory_path() / "sparvo-bench-replay";
        std::filesystem::create_directories(recordings_);
        GameScenes::Register(world_);
        world_.LoadScene(GameScenes::kGame);
        world_.Step(kFrame);
        VideoCaptureManager::Instance()->folder = recordings_;
        GamingUI& screen = *GamingUI::Instance();
        screen.curItemData.picName = "bench";
        MenuUI::Instance()->Hide();
        screen.Show(DocumentText(), "bench");
        while (screen.routine.IsRunning()) world_.Step(0.35);
        for (int i = 0; i < 60; ++i) world_.Step(kFrame);
    }
    ~GameBoard() {
        PlayerPrefs::Use(nullptr);
        std::filesystem::remove_all(recordings_);
    }
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;

    World& world() { return world_; }
    GamingUI& screen() { return *GamingUI::Instance(); }
    VideoCaptureManager& recorder() { return *VideoCaptureManager::Instance(); }
    bool opened() { return screen().allPaintCount() == kSequins && screen().complete(); }

    // The replay's repainting, without the share screen's hand-over: the sequins back to their
    // dots and painted again in order, a slice each frame.
    void StartRepaint() {
        for (const Ref<Sequin>& ref : screen().sequins)
            if (Sequin* s = ref.Get()) s->ResetSequin();
        next_ = 0;
    }
    void RepaintSlice() {
        const std::vector<int>& order = screen().sequinSequenceArr;
        const size_t slice = order.size() / kReplayFrames + 1;
        for (size_t end = std::min(order.size(), next_ + slice); next_ < end; ++next_)
            if (Sequin* s = screen().sequins[static_cast<size_t>(order[next_])].Get())
                s->PaintWithoutMoveAnim();
        if (next_ >= order.size()) StartRepaint();
    }
    void Frame() {
        RepaintSlice();
        world_.Step(kFrame);
        WaitForDevice(device_.sdl());
    }

private:
    RenderDevice& device_;
    PreferenceStore prefs_{":memory:"};
    World world_;
    std::filesystem::path recordings_;
    size_t next_ = 0;
};

GameBoard* Board() {
    static std::unique_ptr<GameBoard> board;
    RenderDevice* device = Device();
    if (!device) return nullptr;
    if (!board) board = std::make_unique<GameBoard>(*device);
    return board->opened() ? board.get() : nullptr;
}

void BM_ReplayFrameNotFilmed(benchmark::State& state) {
    GameBoard* board = Board();
    if (!board) return state.SkipWithError("no renderer or no picture");
    board->StartRepaint();
    for (auto _ : state) board->Frame();
}

void BM_ReplayFrameFilmed(benchmark::State& state) {
    GameBoard* board = Board();
    if (!board) return state.SkipWithError("no renderer or no picture");
    VideoCaptureManager& recorder = board->recorder();
    board->StartRepaint();
    if (!recorder.StartRecordVideo()) return state.SkipWithError("the recorder did not start");
    for (auto _ : state) board->Frame();
    recorder.StopRecordVideo();
    while (!recorder.recordComplate && recorder.busy()) board->world().Step(kFrame);
    if (!recorder.recordComplate) state.SkipWithError("the replay was not written");
}

using Clock = std::chrono::steady_clock;

// 150 frames at the pace of real time, then the wait for the file after the last one.
void BM_GameFinishAfterLastFrame(benchmark::State& state) {
    GameBoard* board = Board();
    if (!board) return state.SkipWithError("no renderer or no picture");
    VideoCaptureManager& recorder = board->recorder();
    for (auto _ : state) {
        board->StartRepaint();
        if (!recorder.StartRecordVideo()) return state.SkipWithError("the recorder did not start");
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kReplayFrames; ++i) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1'000'000 / 30));
            board->Frame();
        }
        const Clock::time_point last = Clock::now();
        recorder.StopRecordVideo();
        while (!recorder.recordComplate && recorder.busy()) board->world().Step(kFrame);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - last).count());
        if (!recorder.recordComplate) return state.SkipWithError("the replay was not written");
    }
}

void BM_GameReplayRealTime(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(kReplaySeconds);
}

BENCHMARK(BM_ReplayFrameNotFilmed)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_ReplayFrameFilmed)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_GameFinishAfterLastFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameReplayRealTime)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

std::vector<bench::RatioReporter::Comparison> Comparisons() {
    bench::RatioReporter::Comparison frame{"a replay frame of the game filmed by its recorder",
                                           "BM_ReplayFrameFilmed", "BM_ReplayFrameNotFilmed"};
    frame.goal = 1.5;
    bench::RatioReporter::Comparison finish{
        "the game's recording completed after the last frame of a 5 s replay, against its length",
        "BM_GameFinishAfterLastFrame", "BM_GameReplayRealTime"};
    finish.goal = 0.3;
    return {frame, finish};
}

}  // namespace sparvo

int main(int argc, char** argv) {
    return sparvo::bench::RunWithRatios(argc, argv, sparvo::Comparisons());
}
