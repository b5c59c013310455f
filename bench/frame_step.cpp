// The cost of one frame step per object: a world of 20,000 objects, 5,000 with an Update and
// 5,000 with a running tween (a local move to (1, 1, 0) over 1 s, OutQuad, looping yoyo), against
// a plain loop over 20,000 records doing the same writes: the count for the first 5,000, and for
// the next 5,000 the same eased, yoyoed position from the same ease function and targets.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "RatioReporter.h"

#include "platform/engine/Ease.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/World.h"

namespace sparvo {

constexpr int kObjects = 20000;
constexpr int kWithUpdate = 5000;
constexpr int kWithTween = 5000;
constexpr double kFrame = 1.0 / 60;
constexpr float kTweenSeconds = 1;
constexpr Vector3 kTweenEnd{1, 1, 0};

namespace {

struct Spinner : Behaviour<Spinner> {
    float angle = 0;
    void Update() override { angle += 1; }
};

void BM_PlainLoop(benchmark::State& state) {
    struct Record {
        float angle = 0;
        double played = 0;
        Vector3 start, end, position;
        bool updates = false, tweens = false;
    };
    std::vector<std::unique_ptr<Record>> records;
    for (int i = 0; i < kObjects; ++i) {
        auto r = std::make_unique<Record>();
        r->updates = i < kWithUpdate;
        r->tweens = i >= kWithUpdate && i < kWithUpdate + kWithTween;
        r->end = kTweenEnd;
        records.push_back(std::move(r));
    }
    for (auto _ : state) {
        for (auto& r : records) {
            if (r->updates) r->angle += 1;
            if (r->tweens) {
                r->played += kFrame;
                const double loop = std::floor(r->played / kTweenSeconds);
                float f = static_cast<float>((r->played - loop * kTweenSeconds) / kTweenSeconds);
                if (static_cast<long>(loop) % 2 == 1) f = 1 - f;
                r->position = Vector3::LerpUnclamped(r->start, r->end, Evaluate(Ease::OutQuad, f));
            }
        }
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainLoop);

void BM_WorldStep(benchmark::State& state) {
    World world;
    GameObject& root = world.CreateObject("root");
    for (int i = 0; i < kObjects; ++i) {
        GameObject& object = world.CreateObject("object", &root.transform());
        if (i < kWithUpdate) object.AddComponent<Spinner>();
        if (i >= kWithUpdate && i < kWithUpdate + kWithTween) {
            DOLocalMove(object.transform(), kTweenEnd, kTweenSeconds)
                ->SetEase(Ease::OutQuad)
                ->SetLoops(-1, LoopType::Yoyo);
        }
    }
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_WorldStep);

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    return sparvo::bench::RunWithRatios(argc, argv,
                                        {{"frame step per object (goal <= 2x)", "BM_WorldStep",
                                          "BM_PlainLoop", sparvo::kObjects, sparvo::kObjects}});
}
