// Opening a picture of 5,000, 50,000 or 100,000 sequins on the painting screen (reading the
// document, building the board, restoring half of the sequins as saved, counting colors and
// building the palette) against parsing the same text's three JSON layers with the JSON library
// alone: the document, the sequin text of every entry and the position text inside each. Then
// how opening grows with the sequins, and the heap that a 5,000-sequin board keeps.
#include <malloc.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "AllLayersParse.h"
#include "BenchGameScene.h"
#include "RatioReporter.h"
#include "app/GameScenes.h"
#include "board/CameraSequinDotDetect.h"
#include "board/SequinDocument.h"
#include "board/painting/GamingUI.h"
#include "board/painting/PaintingOrder.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"

namespace sparvo {

namespace {

constexpr int kSmall = 5000;
constexpr int kLarge = 50000;
constexpr int kHuge = 100000;
constexpr double kHeapGoalBytes = 8.0 * 1024 * 1024;

// The board's area grows with its sequins, so that they are as dense on every board.
const std::string& DocumentText(int sequins) {
    static std::map<int, std::string> texts;
    std::string& text = texts[sequins];
    if (text.empty()) {
        Random::InitState(9);
        SequinDocument doc;
        doc.sequinSize = 0.06f;
        const float half = 2.0f * std::sqrt(static_cast<float>(sequins) / kSmall);
        for (int i = 0; i < sequins; ++i)
            doc.sequins.push_back(
                {{Random::Range(-half, half), Random::Range(-half, half)},
                 {static_cast<float>(Random::Range(0, 24)) / 24.0f, 0.5f, 0.25f, 1},
                 0});
        text = doc.Write(true);
    }
    return text;
}

int SavedCount(int sequins) {
    return sequins / 2;
}

// Distinct indices spread over the board: 7919 is prime, so no index comes twice.
std::string SavedOrder(int sequins) {
    std::vector<int> order;
    for (int i = 0; i < SavedCount(sequins); ++i)
        order.push_back(static_cast<int>((static_cast<long long>(i) * 7919) % sequins));
    return PaintingOrder::Join(order);
}

void BM_OpenPicture(benchmark::State& state) {
    const int sequins = static_cast<int>(state.range(0));
    const std::string& text = DocumentText(sequins);
    bench::BenchGameScene scene;
    scene.prefs().SetString("bench", SavedOrder(sequins));
    for (auto _ : state) {
        scene.Open(text, "bench");
        state.PauseTiming();
        if (scene.screen().paintedCount() != SavedCount(sequins))
            state.SkipWithError("the saved order was not applied");
        scene.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPicture)->Arg(kSmall)->Arg(kLarge)->Arg(kHuge)->Unit(benchmark::kMillisecond);

// The floor of any reader of the layered text: every layer parsed into the library's tree.
void BM_ParseAllLayers(benchmark::State& state) {
    const std::string& text = DocumentText(static_cast<int>(state.range(0)));
    for (auto _ : state) bench::ParseAllLayers(text);
}
BENCHMARK(BM_ParseAllLayers)->Arg(kSmall)->Arg(kLarge)->Arg(kHuge)->Unit(benchmark::kMillisecond);

// The reading part of opening alone, to tell how reading and building each grow.
void BM_ReadDocument(benchmark::State& state) {
    const std::string& text = DocumentText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto document = SequinDocument::Read(text, SequinDocumentReader::PaintingScreen);
        if (!document) state.SkipWithError("the document was not read");
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_ReadDocument)->Arg(kSmall)->Arg(kLarge)->Arg(kHuge)->Unit(benchmark::kMillisecond);

size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// What stays on the heap while a 5,000-sequin picture is open, fresh or with half of it painted
// from saved progress, after a small picture has been opened and cleared once to make the art
// that every board shares.
double boardHeapBytes[2] = {0, 0};

void BM_BoardHeap(benchmark::State& state) {
    const int sequins = static_cast<int>(state.range(0));
    const bool restored = state.range(1) != 0;
    const std::string& text = DocumentText(sequins);
    bench::BenchGameScene scene;
    scene.prefs().SetString("bench", SavedOrder(sequins));
    double bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Open(DocumentText(16), "warm-up");
        scene.Clear();
        state.ResumeTiming();
        const size_t before = HeapInUse();
        scene.Open(text, restored ? "bench" : "fresh");
        bytes = static_cast<double>(HeapInUse()) - static_cast<double>(before);
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
    boardHeapBytes[restored] = bytes;
    state.counters["heap_MB"] = bytes / (1024 * 1024);
    state.counters["bytes_per_sequin"] = bytes / sequins;
}
BENCHMARK(BM_BoardHeap)
    ->Args({kSmall, 0})
    ->Args({kSmall, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void PrintBoardHeap() {
    const char* labels[2] = {"fresh", "with 2,500 painted"};
    for (int restored = 0; restored < 2; ++restored) {
        const double bytes = boardHeapBytes[restored];
        if (bytes <= 0) continue;
        std::printf(
            "heap of a 5,000-sequin board, %s: %.2f MB, %.0f bytes per sequin (goal <= %.2f MB, "
            "%s)\n",
            labels[restored], bytes / (1024 * 1024), bytes / kSmall, kHeapGoalBytes / (1024 * 1024),
            bytes <= kHeapGoalBytes ? "met" : "NOT MET");
    }
}

// Linear opening: from the small board to a larger one, the opening's time grows as the parse of
// the same documents grows, a single pass over their text that meets the same caches.
constexpr double kGrowthGoal = 1.2;

void PrintGrowth(const bench::RatioReporter& reporter, int sequins, const char* sequinsText) {
    const std::string small = std::to_string(kSmall);
    const std::string large = std::to_string(sequins);
    const double open0 = reporter.NsPerIteration("BM_OpenPicture/" + small);
    const double open1 = reporter.NsPerIteration("BM_OpenPicture/" + large);
    const double parse0 = reporter.NsPerIteration("BM_ParseAllLayers/" + small);
    const double parse1 = reporter.NsPerIteration("BM_ParseAllLayers/" + large);
    if (open0 <= 0 || open1 <= 0 || parse0 <= 0 || parse1 <= 0) return;
    const double openGrowth = open1 / open0;
    const double parseGrowth = parse1 / parse0;
    std::printf(
        "opening growth from 5,000 to %s sequins (%.0fx is linear): %.2fx against the "
        "three-layer parse's %.2fx, ratio %.2fx%s\n",
        sequinsText, static_cast<double>(sequins) / kSmall, openGrowth, parseGrowth,
        openGrowth / parseGrowth,
        bench::RatioReporter::GoalText(kGrowthGoal, openGrowth / parseGrowth).c_str());
}

bench::RatioReporter::Comparison Opening(int sequins, const char* label) {
    const std::string n = std::to_string(sequins);
    return {label, "BM_OpenPicture/" + n, "BM_ParseAllLayers/" + n, 1, 1, 2};
}

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    using sparvo::Opening;
    std::vector<sparvo::bench::RatioReporter::Comparison> comparisons{
        Opening(sparvo::kSmall, "open a 5,000-sequin picture with 2,500 painted"),
        Opening(sparvo::kLarge, "open a 50,000-sequin picture with 25,000 painted"),
        Opening(sparvo::kHuge, "open a 100,000-sequin picture with 50,000 painted")};
    sparvo::Log::SetMinimumLevel(sparvo::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    sparvo::bench::RatioReporter reporter(std::move(comparisons));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Summarize();
    sparvo::PrintGrowth(reporter, sparvo::kLarge, "50,000");
    sparvo::PrintGrowth(reporter, sparvo::kHuge, "100,000");
    sparvo::PrintBoardHeap();
    benchmark::Shutdown();
    return 0;
}
