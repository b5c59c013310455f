// A frame of the painting screen: a picture of 5,000 to 100,000 sequins opened as the game opens
// it, half of it painted, one color selected and the camera at the painting zoom (so the lit dots
// carry their numbers), drawn by the renderer with the screen's UI over it. The baseline sends
// the same frame's device calls, captured from the renderer, as plain SDL calls: the very
// vertices, indices, textures, blends, targets, clears and clips. Both read one pixel back each
// iteration, so that the device has finished the frame. With the accelerated renderer of SDL's
// offscreen driver, and with the software renderer on the smaller boards.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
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
#include "platform/render/DrawRecording.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/PlayerPrefs.h"
#include "view/BronelOrbit.h"

namespace sparvo {

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kSizes[] = {5000, 20000, 50000, 100000};
constexpr int kLargestSoftwareBoard = 20000;
enum Kind { kAccelerated = 0, kSoftware = 1 };

RenderDevice* DeviceFor(int kind) {
    static std::unique_ptr<RenderDevice> devices[2];
    static SDL_Window* window = nullptr;
    std::unique_ptr<RenderDevice>& device = devices[kind];
    if (device) return device.get();
    if (kind == kAccelerated) {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            SDL_Init(SDL_INIT_VIDEO);
        }
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (window) device = RenderDevice::ForWindow(window, false);
    } else {
        device = RenderDevice::ForSurface(kWidth, kHeight);
    }
    return device.get();
}

// As dense on every board: its area grows with its sequins.
std::string DocumentText(int sequins) {
    Random::InitState(9);
    SequinDocument doc;
    doc.sequinSize = 0.06f;
    const float half = 2.0f * std::sqrt(static_cast<float>(sequins) / 5000);
    for (int i = 0; i < sequins; ++i)
        doc.sequins.push_back({{Random::Range(-half, half), Random::Range(-half, half)},
                               {static_cast<float>(Random::Range(0, 24)) / 24.0f, 0.5f, 0.25f, 1},
                               0});
    return doc.Write(true);
}

// Half of the sequins, spread over the board: 7919 is prime, so no index comes twice.
std::string PaintedHalf(int sequins) {
    std::vector<int> order;
    for (int i = 0; i < sequins / 2; ++i)
        order.push_back(static_cast<int>((static_cast<long long>(i) * 7919) % sequins));
    return PaintingOrder::Join(order);
}

// The device calls of a recording, ready to be sent as they are.
struct RawFrame {
    struct Geometry {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<DrawRecording::Call> calls;  // without their vertices
    std::vector<Geometry> geometry;          // one for each call

    explicit RawFrame(DrawRecording recording) {
        for (DrawRecording::Call& call : recording.calls) {
            Geometry& g = geometry.emplace_back();
            for (const DrawRecording::Vertex& v : call.vertices)
                g.vertices.push_back({{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
            g.indices = std::move(call.indices);
            call.vertices.clear();
            calls.push_back(std::move(call));
        }
    }

    void Send(SDL_Renderer* r) const {
        for (size_t i = 0; i < calls.size(); ++i) {
            const DrawRecording::Call& call = calls[i];
            switch (call.kind) {
                case DrawRecording::Kind::Target:
                    SDL_SetRenderTarget(r, call.texture);
                    break;
                case DrawRecording::Kind::Clear:
                    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                    SDL_SetRenderDrawColor(r, call.clearColor[0], call.clearColor[1],
                                           call.clearColor[2], call.clearColor[3]);
                    SDL_RenderClear(r);
                    break;
                case DrawRecording::Kind::Clip: {
                    const SDL_Rect rect{call.clip.x, call.clip.y, call.clip.width,
                                        call.clip.height};
                    SDL_RenderSetClipRect(r, call.clipped ? &rect : nullptr);
                    break;
                }
                case DrawRecording::Kind::Geometry: {
                    const SDL_BlendMode mode =
                        call.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
                    if (call.texture) {
                        SDL_SetTextureBlendMode(call.texture, mode);
                    } else {
                        SDL_SetRenderDrawBlendMode(r, mode);
                    }
                    const Geometry& g = geometry[i];
                    SDL_RenderGeometry(r, call.texture, g.vertices.data(),
                                       static_cast<int>(g.vertices.size()), g.indices.data(),
                                       static_cast<int>(g.indices.size()));
                    break;
                }
            }
        }
    }
};

// The game scene with a picture open on its painting screen, shown on one device at a time.
class PaintingBoard {
public:
    explicit PaintingBoard(int sequins) : sequins_(sequins) {
        PlayerPrefs::Use(&prefs_);
        prefs_.SetString("bench", PaintedHalf(sequins));
        Display& display = world_.Service<Display>();
        display.width = kWidth;
        display.height = kHeight;
        GameScenes::Register(world_);
        world_.LoadScene(GameScenes::kGame);
        world_.Step(1.0 / 60);
        GamingUI& screen = *GamingUI::Instance();
        MenuUI::Instance()->Hide();  // as the gallery does when it opens a picture
        screen.Show(DocumentText(sequins), "bench");
        while (screen.routine.IsRunning()) world_.Step(0.35);  // the opening's waits pass at once
        StepFor(2.5);                                          // the palette pops in
        screen.SelectColor(screen.colorDic.front().first);
        BronelOrbit::Instance()->MoveGeneralView();  // in to the painting zoom
        StepFor(1);
    }
    ~PaintingBoard() { PlayerPrefs::Use(nullptr); }

    int sequins() const { return sequins_; }
    bool opened() const { return GamingUI::Instance()->paintedCount() == sequins_ / 2; }
    World& world() { return world_; }

    // Shows the world on the device and keeps the device calls of one frame.
    const RawFrame& ShowOn(RenderDevice& device, int kind) {
        world_.Service<Display>().device = &device;
        device.RenderFrame(world_, false);  // device textures made
        if (!raw_[kind]) {
            DrawRecording recording;
            device.RecordInto(&recording);
            device.RenderFrame(world_, false);
            device.RecordInto(nullptr);
            raw_[kind] = std::make_unique<RawFrame>(std::move(recording));
        }
        return *raw_[kind];
    }

private:
    void StepFor(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) world_.Step(0.1);
    }

    int sequins_;
    PreferenceStore prefs_{":memory:"};
    World world_;
    std::unique_ptr<RawFrame> raw_[2];
};

// One board at a time: a 100,000-sequin world is large.
PaintingBoard& BoardOf(int sequins) {
    static std::unique_ptr<PaintingBoard> board;
    if (!board || board->sequins() != sequins) {
        board.reset();
        board = std::make_unique<PaintingBoard>(sequins);
    }
    return *board;
}

// One pixel read back: the device has drawn everything sent before it.
void WaitForDevice(SDL_Renderer* r) {
    const SDL_Rect pixel{0, 0, 1, 1};
    Uint32 value = 0;
    SDL_RenderReadPixels(r, &pixel, SDL_PIXELFORMAT_ABGR8888, &value, 4);
    benchmark::DoNotOptimize(value);
}

// The largest difference of a channel between two frames.
int LargestDifference(const Bitmap& a, const Bitmap& b) {
    if (a.rgba.size() != b.rgba.size()) return 255;
    int largest = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        largest = std::max(largest, std::abs(a.rgba[i] - b.rgba[i]));
    return largest;
}

struct Setup {
    PaintingBoard* board = nullptr;
    RenderDevice* device = nullptr;
    const RawFrame* raw = nullptr;
};

Setup Prepare(benchmark::State& state, int sequins, int kind) {
    RenderDevice* device = DeviceFor(kind);
    if (!device) {
        state.SkipWithError("no renderer");
        return {};
    }
    PaintingBoard& board = BoardOf(sequins);
    if (!board.opened()) {
        state.SkipWithError("the picture did not open with its painted half");
        return {};
    }
    const RawFrame& raw = board.ShowOn(*device, kind);
    state.SetLabel(device->name());
    return {&board, device, &raw};
}

void BM_RenderBoard(benchmark::State& state, int sequins, int kind) {
    Setup s = Prepare(state, sequins, kind);
    if (!s.board) return;
    for (auto _ : state) {
        s.device->RenderFrame(s.board->world(), false);
        WaitForDevice(s.device->sdl());
    }
    state.counters["draw_calls"] = s.device->stats().drawCalls;
    state.counters["renderers"] = s.device->stats().renderersDrawn;
}

void BM_RawDeviceCalls(benchmark::State& state, int sequins, int kind) {
    Setup s = Prepare(state, sequins, kind);
    if (!s.board) return;
    SDL_Renderer* r = s.device->sdl();
    // The same picture as the renderer's, or the comparison would mean nothing.
    s.device->RenderFrame(s.board->world(), false);
    const auto drawn = s.device->ReadPixels();
    s.raw->Send(r);
    const auto sent = s.device->ReadPixels();
    if (!drawn || !sent || LargestDifference(*drawn, *sent) > 2) {
        state.SkipWithError("the raw calls draw another picture than the renderer");
        return;
    }
    size_t vertices = 0;
    int geometryCalls = 0;
    for (const auto& g : s.raw->geometry) {
        vertices += g.vertices.size();
        geometryCalls += !g.indices.empty();
    }
    for (auto _ : state) {
        s.raw->Send(r);
        WaitForDevice(r);
    }
    state.counters["draw_calls"] = geometryCalls;
    state.counters["vertices"] = static_cast<double>(vertices);
}

std::string Name(const char* function, int sequins, int kind) {
    return std::string(function) + "/" + std::to_string(sequins) + "/" + std::to_string(kind);
}

bool Measured(int sequins, int kind) {
    return kind == kAccelerated || sequins <= kLargestSoftwareBoard;
}

void Register() {
    // Each board's benchmarks together, so that it is built once.
    for (int sequins : kSizes) {
        for (int kind : {kAccelerated, kSoftware}) {
            if (!Measured(sequins, kind)) continue;
            benchmark::RegisterBenchmark(Name("BM_RenderBoard", sequins, kind).c_str(),
                                         BM_RenderBoard, sequins, kind)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(Name("BM_RawDeviceCalls", sequins, kind).c_str(),
                                         BM_RawDeviceCalls, sequins, kind)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

std::vector<bench::RatioReporter::Comparison> Comparisons() {
    std::vector<bench::RatioReporter::Comparison> comparisons;
    for (int kind : {kAccelerated, kSoftware}) {
        for (int sequins : kSizes) {
            if (!Measured(sequins, kind)) continue;
            char label[96];
            std::snprintf(label, sizeof label, "%d sequins, %s renderer, painting screen frame",
                          sequins, kind == kAccelerated ? "accelerated" : "software");
            bench::RatioReporter::Comparison c{label, Name("BM_RenderBoard", sequins, kind),
                                               Name("BM_RawDeviceCalls", sequins, kind)};
            c.goal = 1.3;
            comparisons.push_back(c);
        }
    }
    return comparisons;
}

}  // namespace sparvo

int main(int argc, char** argv) {
    sparvo::Register();
    return sparvo::bench::RunWithRatios(argc, argv, sparvo::Comparisons());
}
