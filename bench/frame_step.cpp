// The cost of one frame step per object: a world of 20,000 objects, 5,000 with an Update and
// 5,000 with a running tween, against a plain loop doing the same arithmetic on 20,000 records.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "RatioReporter.h"

#include "platform/engine/TransformTweens.h"
#include "platform/engine/World.h"

namespace sparvo {

constexpr int kObjects = 20000;
constexpr int kWithUpdate = 5000;
constexpr int kWithTween = 5000;

namespace {

struct Spinner : Behaviour<Spinner> {
    float angle = 0;
    void Update() override { angle += 1; }
};

void BM_PlainLoop(benchmark::State& state) {
    struct Record {
        float value = 0, start = 0, end = 1, position = 0;
        bool updates = false, tweens = false;
    };
    std::vector<std::unique_ptr<Record>> records;
    for (int i = 0; i < kObjects; ++i) {
        auto r = std::make_unique<Record>();
        r->updates = i < kWithUpdate;
        r->tweens = i >= kWithUpdate && i < kWithUpdate + kWithTween;
        records.push_back(std::move(r));
    }
    for (auto _ : state) {
        for (auto& r : records) {
            if (r->updates) r->value += 1;
            if (r->tweens) {
                r->position += 1.0f / 60;
                r->value = r->start + (r->end - r->start) * r->position;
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
            DOLocalMove(object.transform(), {1, 1, 0}, 1)->SetLoops(-1, LoopType::Yoyo);
        }
    }
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_WorldStep);

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    return sparvo::bench::RunWithRatios(argc, argv,
                                        {{"frame step per object", "BM_WorldStep", "BM_PlainLoop",
                                          sparvo::kObjects, sparvo::kObjects}});
}
