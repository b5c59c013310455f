// Recording a replay. The frame: a board of 5,000 sequin sprites drawn by the accelerated renderer
// of SDL's offscreen driver, one world step with its render hook, the device waited for. With
// recording, the board camera draws into a 480 x 854 target that a screen camera shows, and the
// recorder reads that target back at the end of the frame and hands it to the encoder: the board
// is drawn once. Every frame is a frame of the video (the world steps 1/30 s).
//
// The encode: 150 frames of the board being painted (5 s of a replay) into an MP4 with the
// recording settings, against 5 s of real time. Once handed over as fast as the encoder takes
// them (first frame to file complete), once at 30 frames a second (last frame to file complete).
#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "RatioReporter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/media/CameraRecorder.h"
#include "platform/media/Mp4Recorder.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteRenderer.h"

namespace sparvo {

namespace {

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr int kSequins = 5000;
constexpr int kReplayFrames = 150;
constexpr double kReplaySeconds = 5;
constexpr Color kUnpainted{0.8f, 0.8f, 0.8f, 1};
constexpr int kShownLayer = 5;

constexpr uint32_t kShownLayerMask = 1u << kShownLayer;

RenderDevice* Device() {
    static std::unique_ptr<RenderDevice> device;
    static SDL_Window* window = nullptr;
    if (device) return device.get();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_Init(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("bench", 0, 0, kScreenWidth, kScreenHeight, SDL_WINDOW_HIDDEN);
    if (window) device = RenderDevice::ForWindow(window, false);
    return device.get();
}

void WaitForDevice(SDL_Renderer* r) {
    const SDL_Rect pixel{0, 0, 1, 1};
    Uint32 value = 0;
    SDL_RenderReadPixels(r, &pixel, SDL_PIXELFORMAT_ABGR8888, &value, 4);
    benchmark::DoNotOptimize(value);
}

std::filesystem::path ScratchFile(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string("sparvo-bench-") + name);
}

// A board of sequins under a perspective camera, drawn on the device by a render hook.
class Board {
public:
    explicit Board(RenderDevice& device) : device_(device) {
        Display& display = world_.Service<Display>();
        display.device = &device;
        display.width = kScreenWidth;
        display.height = kScreenHeight;
        GameObject& eye = world_.CreateObject("board camera");
        eye.transform().SetLocalPosition({0, 0, -10});
        camera_ = &eye.AddComponent<Camera>();
        camera_->isMain = true;
        camera_->fieldOfView = 26;
        Random::InitState(5);
        const TexturePtr dot = Texture::Solid(8, 8, Color::White());
        for (int i = 0; i < kSequins; ++i) {
            GameObject& object = world_.CreateObject("sequin");
            object.transform().SetLocalPosition(
                {Random::Range(-2.2f, 2.2f), Random::Range(-2.2f, 2.2f), 0});
            auto& sprite = object.AddComponent<SpriteRenderer>();
            sprite.sprite = Sprite::Whole(dot, 8 / 0.06f);
            sprite.color = kUnpainted;
            sequins_.push_back(&sprite);
            colors_.push_back({Random::Range(0.0f, 1.0f), 0.5f, 0.3f, 1});
        }
        world_.AddFrameHook(FramePhase::Render, [this] { device_.RenderFrame(world_, false); });
    }

    World& world() { return world_; }
    Camera& camera() { return *camera_; }

    // Paints the next sequins of a replay that paints the board in `frames` frames.
    void PaintFrame(int frame, int frames) {
        const size_t until =
            static_cast<size_t>(frame + 1) * sequins_.size() / static_cast<size_t>(frames);
        for (size_t i = static_cast<size_t>(frame) * sequins_.size() / static_cast<size_t>(frames);
             i < until; ++i)
            sequins_[i]->color = colors_[i];
    }

    // The board camera draws into a target of the recording's size, which a screen camera shows.
    void DrawThroughTarget() {
        target_ = Texture::RenderTarget(480, 854, "replay");
        camera_->targetTexture = target_;
        camera_->cullingMask = ~kShownLayerMask;
        GameObject& eye = world_.CreateObject("screen camera");
        eye.transform().SetLocalPosition({0, 0, -10});
        auto& screen = eye.AddComponent<Camera>();
        screen.orthographic = true;
        screen.orthographicSize = 1;
        screen.depth = 1;
        screen.cullingMask = kShownLayerMask;
        GameObject& shown = world_.CreateObject("replay picture");
        shown.SetLayer(kShownLayer);
        auto& picture = shown.AddComponent<SpriteRenderer>();
        picture.sprite = Sprite::Whole(target_, 854 / 2.0f);
    }

private:
    RenderDevice& device_;
    World world_;
    Camera* camera_ = nullptr;
    TexturePtr target_;
    std::vector<SpriteRenderer*> sequins_;
    std::vector<Color> colors_;
};

void BM_FrameWithoutRecording(benchmark::State& state) {
    RenderDevice* device = Device();
    if (!device) return state.SkipWithError("no renderer");
    Board board(*device);
    board.world().Step(1.0 / 30);
    for (auto _ : state) {
        board.world().Step(1.0 / 30);
        WaitForDevice(device->sdl());
    }
    state.SetLabel(device->name());
}

void BM_FrameWithRecording(benchmark::State& state) {
    RenderDevice* device = Device();
    if (!device) return state.SkipWithError("no renderer");
    Board board(*device);
    board.DrawThroughTarget();
    auto& recorder = board.world().CreateObject("recorder").AddComponent<CameraRecorder>();
    recorder.camera = &board.camera();
    const std::filesystem::path file = ScratchFile("frame.mp4");
    recorder.StartRecording(file);
    board.world().Step(1.0 / 30);
    for (auto _ : state) {
        board.world().Step(1.0 / 30);
        WaitForDevice(device->sdl());
    }
    state.counters["captured"] = recorder.framesCaptured();
    state.counters["dropped"] = recorder.framesDropped();
    board.world().Destroy(recorder.gameObject());
    board.world().Step(1.0 / 30);
    std::filesystem::remove(file);
    state.SetLabel(device->name());
}

// 150 frames of a replay read back from the board, as the recorder takes them.
const std::vector<Bitmap>& ReplayFrames() {
    static std::vector<Bitmap> frames;
    if (!frames.empty()) return frames;
    RenderDevice* device = Device();
    if (!device) return frames;
    Board board(*device);
    const TexturePtr target = Texture::RenderTarget(480, 854, "replay");
    board.camera().targetTexture = target;
    for (int frame = 0; frame < kReplayFrames; ++frame) {
        board.PaintFrame(frame, kReplayFrames);
        board.world().Step(1.0 / 30);
        if (auto pixels = device->ReadPixels(target)) frames.push_back(std::move(*pixels));
    }
    return frames;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_EncodeAsFastAsTaken(benchmark::State& state) {
    const std::vector<Bitmap>& frames = ReplayFrames();
    if (frames.size() != kReplayFrames) return state.SkipWithError("no replay frames");
    const std::filesystem::path file = ScratchFile("fast.mp4");
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Mp4Recorder recorder(file);
        for (int i = 0; i < kReplayFrames; ++i) {
            while (recorder.framesQueued() >= recorder.settings().queuedFramesAtMost)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            recorder.AddFrame(frames[static_cast<size_t>(i)], i / 30.0);
        }
        recorder.Finish();
        recorder.WaitForResult(60);
        const auto result = recorder.TakeResult();
        state.SetIterationTime(SecondsSince(start));
        if (!result || !result->written || result->framesWritten != kReplayFrames)
            return state.SkipWithError("the replay was not written whole");
    }
    std::filesystem::remove(file);
}

void BM_FinishAfterLastFrameAt30Fps(benchmark::State& state) {
    const std::vector<Bitmap>& frames = ReplayFrames();
    if (frames.size() != kReplayFrames) return state.SkipWithError("no replay frames");
    const std::filesystem::path file = ScratchFile("paced.mp4");
    for (auto _ : state) {
        Mp4Recorder recorder(file);
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kReplayFrames; ++i) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1'000'000 / 30));
            recorder.AddFrame(frames[static_cast<size_t>(i)], i / 30.0);
        }
        const Clock::time_point last = Clock::now();
        recorder.Finish();
        recorder.WaitForResult(60);
        const auto result = recorder.TakeResult();
        state.SetIterationTime(SecondsSince(last));
        state.counters["dropped"] = result ? result->framesDropped : -1;
        if (!result || !result->written) return state.SkipWithError("the replay was not written");
    }
    std::filesystem::remove(file);
}

// The length of the replay: what the encode is measured against.
void BM_ReplayRealTime(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(kReplaySeconds);
}

BENCHMARK(BM_FrameWithoutRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeAsFastAsTaken)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinishAfterLastFrameAt30Fps)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayRealTime)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

std::vector<bench::RatioReporter::Comparison> Comparisons() {
    bench::RatioReporter::Comparison frame{"a frame while recording (drawn once, read back)",
                                           "BM_FrameWithRecording", "BM_FrameWithoutRecording"};
    frame.goal = 1.5;
    bench::RatioReporter::Comparison encode{
        "encoding a 5 s replay handed over as fast as taken, against its length",
        "BM_EncodeAsFastAsTaken", "BM_ReplayRealTime"};
    encode.goal = 0.3;
    bench::RatioReporter::Comparison finish{
        "finishing a 5 s replay after its last frame at 30 fps, against its length",
        "BM_FinishAfterLastFrameAt30Fps", "BM_ReplayRealTime"};
    finish.goal = 0.3;
    return {frame, encode, finish};
}

}  // namespace sparvo

int main(int argc, char** argv) {
    return sparvo::bench::RunWithRatios(argc, argv, sparvo::Comparisons());
}
