// The cost of one frame step per object: a world of N objects, a quarter with an Update and a
// quarter with a running tween (a local move to (1, 1, 0) over 1 s, OutQuad, looping yoyo),
// against a plain loop over N records doing the same writes: the count for the first quarter, and
// for the next quarter the same eased, yoyoed position, worked out as the tweens work it out, from
// the same ease function, targets, durations and frame time. After timing, the world's positions
// and counts are checked against the plain loop run for as many frames.
//
// Also the cost of killing tweens by an object no tween aims at (as selecting a color does for
// every dot of the board not of that color), with 5,000 tweens listed, against looking each
// object up in a plain hash set of the tweened objects.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "RatioReporter.h"

#include "platform/engine/Ease.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/World.h"

namespace sparvo {

constexpr int kSmallWorld = 20000;
constexpr int kLargeWorld = 100000;
constexpr double kFrame = 1.0 / 60;
// The frame time as a tween sees it: the world hands tweens a float.
constexpr double kTweenFrame = static_cast<float>(kFrame);
constexpr float kTweenSeconds = 1;
constexpr Vector3 kTweenEnd{1, 1, 0};

namespace {

int WithUpdate(int objects) {
    return objects / 4;
}
bool Updates(int i, int objects) {
    return i < WithUpdate(objects);
}
bool Tweens(int i, int objects) {
    return i >= WithUpdate(objects) && i < 2 * WithUpdate(objects);
}

struct Spinner : Behaviour<Spinner> {
    float angle = 0;
    void Update() override { angle += 1; }
};

// What a world step does to each object, written as a loop over plain records.
class PlainWorld {
public:
    struct Record {
        float angle = 0;
        double played = 0;
        float duration = kTweenSeconds;  // each its own, as each tween has
        Vector3 start, end, position;
        bool updates = false, tweens = false;
    };

    explicit PlainWorld(int objects) {
        for (int i = 0; i < objects; ++i) {
            auto r = std::make_unique<Record>();
            r->updates = Updates(i, objects);
            r->tweens = Tweens(i, objects);
            r->end = kTweenEnd;
            records_.push_back(std::move(r));
        }
    }

    void Step() {
        for (auto& r : records_) {
            if (r->updates) r->angle += 1;
            if (r->tweens) {
                r->played += kTweenFrame;
                const double loops = r->played / r->duration;
                const int loop = static_cast<int>(loops);
                float f = static_cast<float>(loops - loop);
                if (loop % 2 == 1) f = 1 - f;
                r->position = Vector3::LerpUnclamped(r->start, r->end, Evaluate(Ease::OutQuad, f));
            }
        }
    }

    const Record& operator[](size_t i) const { return *records_[i]; }
    const void* data() const { return records_.data(); }

private:
    std::vector<std::unique_ptr<Record>> records_;
};

void BM_PlainLoop(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    PlainWorld plain(objects);
    for (auto _ : state) {
        plain.Step();
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_PlainLoop)->Arg(kSmallWorld)->Arg(kLargeWorld);

// The world's state after `frames` steps differs from the plain loop's: the first difference.
// Every spinner and every tween of the world does the same, so one record of each is enough.
std::string DifferenceFromPlain(const std::vector<GameObject*>& objects, int64_t frames) {
    PlainWorld plain(4);
    for (int64_t f = 0; f < frames; ++f) plain.Step();
    const auto& spinner = plain[0];
    const auto& tween = plain[1];
    const int count = static_cast<int>(objects.size());
    for (int i = 0; i < count; ++i) {
        const GameObject& object = *objects[static_cast<size_t>(i)];
        if (Updates(i, count) && object.GetComponent<Spinner>()->angle != spinner.angle)
            return "count of object " + std::to_string(i);
        const Vector3 p = object.transform().localPosition();
        if (Tweens(i, count) && (p - tween.position).Magnitude() > 1e-4f)
            return "position of object " + std::to_string(i);
    }
    return "";
}

void BM_WorldStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    GameObject& root = world.CreateObject("root");
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i) {
        GameObject& object = world.CreateObject("object", &root.transform());
        objects.push_back(&object);
        if (Updates(i, count)) object.AddComponent<Spinner>();
        if (Tweens(i, count)) {
            DOLocalMove(object.transform(), kTweenEnd, kTweenSeconds)
                ->SetEase(Ease::OutQuad)
                ->SetLoops(-1, LoopType::Yoyo);
        }
    }
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * count);

    const std::string difference =
        DifferenceFromPlain(objects, static_cast<int64_t>(state.iterations()) + 1);
    if (!difference.empty())
        state.SkipWithError(("differs from the plain loop: " + difference).c_str());
}
BENCHMARK(BM_WorldStep)->Arg(kSmallWorld)->Arg(kLargeWorld);

constexpr int kTweened = 5000;
constexpr int kUntweened = 20000;

// A world of kTweened objects with a move each and kUntweened objects with none.
struct KillWorld {
    World world;
    std::vector<GameObject*> tweened, untweened;

    KillWorld() {
        for (int i = 0; i < kTweened + kUntweened; ++i) {
            GameObject& object = world.CreateObject("object");
            const bool tweens = i % 5 == 0;
            (tweens ? tweened : untweened).push_back(&object);
            if (tweens) DOLocalMove(object.transform(), kTweenEnd, kTweenSeconds)->SetLoops(-1);
        }
        world.Step(kFrame);
    }
};

void BM_KillTweensOfUntweened(benchmark::State& state) {
    KillWorld w;
    TweenManager& tweens = w.world.tweens();
    for (auto _ : state) {
        int killed = 0;
        for (GameObject* object : w.untweened) killed += tweens.KillTweens(*object);
        benchmark::DoNotOptimize(killed);
    }
    state.SetItemsProcessed(state.iterations() * kUntweened);
    if (tweens.ActiveCount() != static_cast<size_t>(kTweened))
        state.SkipWithError("a tween of another object was killed");
}
BENCHMARK(BM_KillTweensOfUntweened);

void BM_HashSetLookups(benchmark::State& state) {
    KillWorld w;
    // What the tweens aim at: each transform and the game object it sits on.
    std::unordered_set<const Object*> aimedAt;
    for (GameObject* object : w.tweened) {
        aimedAt.insert(object);
        aimedAt.insert(&object->transform());
    }
    for (auto _ : state) {
        int found = 0;
        for (GameObject* object : w.untweened) found += aimedAt.contains(object) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kUntweened);
}
BENCHMARK(BM_HashSetLookups);

std::string Named(const char* benchmark, int objects) {
    return std::string(benchmark) + "/" + std::to_string(objects);
}

bench::RatioReporter::Comparison FrameStep(int objects) {
    return {"frame step per object, " + std::to_string(objects) + " objects",
            Named("BM_WorldStep", objects),
            Named("BM_PlainLoop", objects),
            static_cast<double>(objects),
            static_cast<double>(objects),
            2};
}

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    return sparvo::bench::RunWithRatios(
        argc, argv,
        {sparvo::FrameStep(sparvo::kSmallWorld),
         sparvo::FrameStep(sparvo::kLargeWorld),
         {"kill tweens by target, per object no tween aims at (5,000 tweens listed)",
          "BM_KillTweensOfUntweened", "BM_HashSetLookups", sparvo::kUntweened, sparvo::kUntweened,
          1.5}});
}
