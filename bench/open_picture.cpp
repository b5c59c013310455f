// Opening a 5,000-sequin picture on the painting screen (reading the document, building the
// board, restoring 2,500 saved sequins, counting colors and building the palette) against
// reading the document alone.
#include <string>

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

constexpr int kSequins = 5000;
constexpr int kSaved = 2500;

const std::string& DocumentText() {
    static std::string text;
    if (text.empty()) {
        Random::InitState(9);
        SequinDocument doc;
        doc.sequinSize = 0.06f;
        for (int i = 0; i < kSequins; ++i)
            doc.sequins.push_back(
                {{Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f)},
                 {static_cast<float>(Random::Range(0, 24)) / 24.0f, 0.5f, 0.25f, 1},
                 0});
        text = doc.Write(true);
    }
    return text;
}

std::string SavedOrder() {
    std::vector<int> order;
    for (int i = 0; i < kSaved; ++i) order.push_back((i * 7919) % kSequins);
    return PaintingOrder::Join(order);
}

void BM_OpenPicture(benchmark::State& state) {
    PreferenceStore prefs(":memory:");
    PlayerPrefs::Use(&prefs);
    prefs.SetString("bench", SavedOrder());
    World world;
    GameScenes::Register(world);
    world.LoadScene(GameScenes::kGame);
    world.Step(1.0 / 60);
    GamingUI& screen = *GamingUI::Instance();
    for (auto _ : state) {
        screen.Show(DocumentText(), "bench");
        while (screen.routine.IsRunning()) world.Step(0.35);  // the opening's waits pass at once
        state.PauseTiming();
        if (screen.paintedCount() != kSaved) state.SkipWithError("the saved order was not applied");
        CameraSequinDotDetect::Instance()->RemoveChildren();
        world.Step(0);
        state.ResumeTiming();
    }
    PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_OpenPicture)->Unit(benchmark::kMillisecond);

void BM_ReadDocumentOnly(benchmark::State& state) {
    for (auto _ : state) {
        auto doc = SequinDocument::Read(DocumentText(), SequinDocumentReader::PaintingScreen);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ReadDocumentOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    return sparvo::bench::RunWithRatios(argc, argv,
                                        {{"open a 5,000-sequin picture with 2,500 painted",
                                          "BM_OpenPicture", "BM_ReadDocumentOnly"}});
}
