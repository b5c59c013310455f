// Opening a picture of 5,000 or 50,000 sequins on the painting screen (reading the document,
// building the board, restoring half of the sequins as saved, counting colors and building the
// palette) against reading the document alone, and how opening grows with the sequins.
#include <cmath>
#include <map>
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

constexpr int kSmall = 5000;
constexpr int kLarge = 50000;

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
    PreferenceStore prefs(":memory:");
    PlayerPrefs::Use(&prefs);
    prefs.SetString("bench", SavedOrder(sequins));
    World world;
    GameScenes::Register(world);
    world.LoadScene(GameScenes::kGame);
    world.Step(1.0 / 60);
    GamingUI& screen = *GamingUI::Instance();
    for (auto _ : state) {
        screen.Show(text, "bench");
        while (screen.routine.IsRunning()) world.Step(0.35);  // the opening's waits pass at once
        state.PauseTiming();
        if (screen.paintedCount() != SavedCount(sequins))
            state.SkipWithError("the saved order was not applied");
        CameraSequinDotDetect::Instance()->RemoveChildren();
        world.Step(0);
        state.ResumeTiming();
    }
    PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_OpenPicture)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

void BM_ReadDocumentOnly(benchmark::State& state) {
    const std::string& text = DocumentText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto doc = SequinDocument::Read(text, SequinDocumentReader::PaintingScreen);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ReadDocumentOnly)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    // Opening grows linearly when the 50,000-sequin board takes 10x the 5,000-sequin one.
    return sparvo::bench::RunWithRatios(
        argc, argv,
        {{"open a 5,000-sequin picture with 2,500 painted", "BM_OpenPicture/5000",
          "BM_ReadDocumentOnly/5000"},
         {"open a 50,000-sequin picture with 25,000 painted", "BM_OpenPicture/50000",
          "BM_ReadDocumentOnly/50000"},
         {"opening growth from 5,000 to 50,000 sequins (10x is linear)", "BM_OpenPicture/50000",
          "BM_OpenPicture/5000"}});
}
