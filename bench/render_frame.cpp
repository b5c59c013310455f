// The renderer's frame cost for boards of 5,000 and 20,000 sequin-like objects (three sprites
// each: dot, sequin, star), against one SDL_RenderGeometry call of the same vertices built once,
// with the accelerated renderer of SDL's offscreen driver and with the software renderer.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "RatioReporter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteRenderer.h"

namespace sparvo {

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

struct Target {
    SDL_Window* window = nullptr;
    std::unique_ptr<RenderDevice> device;
};

// 0: the offscreen driver's accelerated renderer; 1: software into memory.
Target& TargetFor(int kind) {
    static Target targets[2];
    Target& t = targets[kind];
    if (t.device) return t;
    if (kind == 0) {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            SDL_Init(SDL_INIT_VIDEO);
        }
        t.window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (t.window) t.device = RenderDevice::ForWindow(t.window, false);
    } else {
        t.device = RenderDevice::ForSurface(kWidth, kHeight);
    }
    return t;
}

SpritePtr DotSprite() {
    static SpritePtr sprite = Sprite::Whole(Texture::Solid(32, 32, Color::White()), 32 / 0.2f);
    return sprite;
}

void BuildBoard(World& world, int sequins) {
    GameObject& cameraObject = world.CreateObject("camera");
    cameraObject.transform().SetLocalPosition({0, 0, -30});
    cameraObject.AddComponent<Camera>();
    const int columns = static_cast<int>(std::sqrt(static_cast<float>(sequins)));
    for (int i = 0; i < sequins; ++i) {
        GameObject& sequin = world.CreateObject("sequin");
        sequin.transform().SetLocalPosition({static_cast<float>(i % columns - columns / 2) * 0.22f,
                                             static_cast<float>(i / columns - columns / 2) * 0.22f,
                                             0});
        for (int part = 0; part < 3; ++part) {
            GameObject& piece =
                part == 0 ? sequin : world.CreateObject("part", &sequin.transform());
            auto& renderer = piece.AddComponent<SpriteRenderer>();
            renderer.sprite = DotSprite();
            renderer.sortingOrder = part;
            renderer.color = Color(0.2f * static_cast<float>(part), 0.5f, 0.8f, 1);
        }
    }
}

void BM_RenderBoard(benchmark::State& state) {
    Target& target = TargetFor(static_cast<int>(state.range(1)));
    if (!target.device) {
        state.SkipWithError("no renderer");
        return;
    }
    World world;
    BuildBoard(world, static_cast<int>(state.range(0)));
    target.device->RenderFrame(world, false);
    for (auto _ : state) {
        target.device->RenderFrame(world, false);
        SDL_RenderFlush(target.device->sdl());
    }
    state.counters["draw_calls"] = target.device->stats().drawCalls;
    state.SetLabel(target.device->name());
}

void BM_OneGeometryCall(benchmark::State& state) {
    Target& target = TargetFor(static_cast<int>(state.range(1)));
    if (!target.device) {
        state.SkipWithError("no renderer");
        return;
    }
    SDL_Renderer* r = target.device->sdl();
    SDL_Texture* texture = DotSprite()->texture->DeviceTexture(r);
    const int quads = static_cast<int>(state.range(0)) * 3;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int q = 0; q < quads; ++q) {
        const float x = static_cast<float>((q * 7) % kWidth),
                    y = static_cast<float>((q * 13) % kHeight);
        const int base = static_cast<int>(vertices.size());
        for (auto [dx, dy, u, v] : {std::tuple{0.f, 0.f, 0.f, 0.f},
                                    {6.f, 0.f, 1.f, 0.f},
                                    {6.f, 6.f, 1.f, 1.f},
                                    {0.f, 6.f, 0.f, 1.f}}) {
            vertices.push_back({{x + dx, y + dy}, {50, 120, 200, 255}, {u, v}});
        }
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    for (auto _ : state) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderFlush(r);
    }
    state.SetLabel(target.device->name());
}

void Arguments(benchmark::internal::Benchmark* b) {
    for (int kind : {0, 1}) {
        for (int sequins : {5000, 20000}) b->Args({sequins, kind});
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_RenderBoard)->Apply(Arguments);
BENCHMARK(BM_OneGeometryCall)->Apply(Arguments);

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    std::vector<sparvo::bench::RatioReporter::Comparison> comparisons;
    for (int kind : {0, 1}) {
        for (int sequins : {5000, 20000}) {
            char label[96], measured[64], baseline[64];
            std::snprintf(label, sizeof label, "%d sequins, %s renderer, frame", sequins,
                          kind == 0 ? "accelerated" : "software");
            std::snprintf(measured, sizeof measured, "BM_RenderBoard/%d/%d", sequins, kind);
            std::snprintf(baseline, sizeof baseline, "BM_OneGeometryCall/%d/%d", sequins, kind);
            comparisons.push_back({label, measured, baseline});
        }
    }
    return sparvo::bench::RunWithRatios(argc, argv, comparisons);
}
