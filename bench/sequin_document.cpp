// Reading a picture document as the painting screen does, for 5,000, 50,000 and 100,000 sequins,
// against parsing the same text's three JSON layers with the JSON library alone (the floor: the
// document, the sequin text of every entry and the position text inside each); and building the
// board of each.
#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "AllLayersParse.h"
#include "RatioReporter.h"
#include "board/CameraSequinDotDetect.h"
#include "board/SequinDocument.h"
#include "board/SequinTemplate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace sparvo {

namespace {

// The text for each count is built on the first call and kept for the whole run, so the read, the
// parse and the board benchmarks of one size work on the same bytes. Handing out a reference is
// sound because a std::map keeps its elements in place when other sizes are added.
const std::string& DocumentText(int sequins) {
    static std::map<int, std::string> texts;
    auto& text = texts[sequins];
    if (text.empty()) {
        // Seeding again for each document makes its content depend on the count alone, not on
        // which benchmarks ran before or were filtered out.
        Random::InitState(5);
        SequinDocument doc;
        doc.sequinSize = 0.14f;
        for (int i = 0; i < sequins; ++i) {
            // The first colour component is a whole number of twelfths and the others are fixed,
            // so even 100,000 sequins share a handful of colours.
            doc.sequins.push_back(
                {{Random::Range(-5.0f, 5.0f), Random::Range(-5.0f, 5.0f)},
                 {static_cast<float>(Random::Range(0, 12)) / 12.0f, 0.5f, 0.25f, 1},
                 0});
        }
        text = doc.Write(true);
    }
    return text;
}

// Both the registered arguments and the names main compares come from this array, so a size added
// here reaches both.
constexpr int kSizes[] = {5000, 50000, 100000};

void Sizes(benchmark::internal::Benchmark* b) {
    for (int sequins : kSizes) b->Arg(sequins);
}

// The document is declared inside the loop, so freeing it counts in the time as well as reading
// it.
void BM_ReadDocument(benchmark::State& state) {
    const std::string& text = DocumentText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto doc = SequinDocument::Read(text, SequinDocumentReader::PaintingScreen);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadDocument)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_ParseAllLayers(benchmark::State& state) {
    const std::string& text = DocumentText(static_cast<int>(state.range(0)));
    for (auto _ : state) bench::ParseAllLayers(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAllLayers)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// Reading the document, wiring the builder and making the size table happen once, before the loop;
// what is timed is making the dots and then sizing them.
void BM_BuildBoard(benchmark::State& state) {
    const auto doc = SequinDocument::Read(DocumentText(static_cast<int>(state.range(0))),
                                          SequinDocumentReader::PaintingScreen);
    World world;
    GameObject& templateObject = SequinTemplate::Build(world);
    GameObject& board = world.CreateObject("SequinMove");
    auto& builder = world.CreateObject("builder").AddComponent<CameraSequinDotDetect>();
    builder.sequinTemplate = &templateObject;
    builder.sequinMove = &board.transform();
    const std::unordered_map<Color32, float> sizes(doc->colorSizes.begin(), doc->colorSizes.end());
    for (auto _ : state) {
        builder.MakeSvgDots(doc->sequins, doc->sequinSize, false);
        builder.ChangeSequinSize(doc->sequinSize, sizes);
        // The step is left out of the time but not out of the loop: without it the replaced boards
        // would pile up from one iteration to the next.
        state.PauseTiming();
        world.Step(1.0 / 60);  // the old board goes at the end of a frame, as in the game
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildBoard)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    std::vector<sparvo::bench::RatioReporter::Comparison> comparisons;
    for (int sequins : sparvo::kSizes) {
        const std::string n = std::to_string(sequins);
        const double count = sequins;
        // The names have to match what the benchmark library reports, the function and its
        // argument, as in BM_ReadDocument/5000.
        comparisons.push_back(
            {"read " + n + " sequins", "BM_ReadDocument/" + n, "BM_ParseAllLayers/" + n});
        comparisons.push_back({"build the board of " + n + ", per sequin", "BM_BuildBoard/" + n,
                               "BM_ParseAllLayers/" + n, count, count});
    }
    return sparvo::bench::RunWithRatios(argc, argv, std::move(comparisons));
}
