// The sparvo program. For now it plays a short scene of the engine with no window and reports
// what happened; the window and the game follow.
#include <cstdio>
#include <string>

#include "platform/engine/Random.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/World.h"

namespace sparvo {
namespace {

// One report is shared by the scene builder and all the sequins, which write to it through a
// pointer, so it has to stay alive while the world is stepped.
struct DemoReport {
    int sequinsLanded = 0;
    int glints = 0;
    int sceneLoads = 0;
};

// A sequin flying in from a palette spot, landing with a shake and glinting a few times.
class DemoSequin : public Behaviour<DemoSequin> {
public:
    DemoSequin(DemoReport* report, Vector3 home) : report_(report), home_(home) {}

    void Start() override { StartRoutine(Life()); }

private:
    // Each wait hands control back to the world until a later frame. The longest run is 0.5 s of
    // delay, 0.4 s of flight, 0.3 s of shake and three glints of 0.4 + 0.2 s, 3 s in all before
    // frame rounding, which fits in the 5 s that main plays.
    Routine Life() {
        co_await WaitSeconds(Random::Range(0.0f, 0.5f));
        auto fly = world().tweens().NewSequence();
        // Join runs the scaling alongside the move, so the two together take 0.4 s and not 0.8 s.
        fly->Append(DOMove(transform(), home_, 0.4f)->SetEase(Ease::InOutCubic))
            ->Join(DOScale(transform(), 1.0f, 0.4f));
        co_await Wait(fly);
        ++report_->sequinsLanded;
        ShakeSettings shake;
        shake.strength = {0.1f, 0.1f, 0};
        co_await Wait(DOShakePosition(transform(), 0.3f, shake));
        for (int i = 0; i < 3; ++i) {
            co_await WaitSeconds(Random::Range(0.1f, 0.4f));
            co_await Wait(DOLocalRotate(transform(), {0, 0, 60}, 0.2f, RotateMode::LocalAxisAdd));
            ++report_->glints;
        }
    }

    DemoReport* report_;
    Vector3 home_;
};

void BuildDemoScene(World& world, DemoReport& report) {
    ++report.sceneLoads;
    GameObject& board = world.CreateObject("Board");
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            GameObject& sequin = world.CreateObject("Sequin", &board.transform());
            sequin.transform().SetPosition({0, -6, 0});
            sequin.transform().SetLocalScale({0.2f, 0.2f, 0.2f});
            // Subtracting 3.5 centres the 8 by 8 grid on the origin: columns 0 to 7 land at -3.5
            // to 3.5. The start at y = -6 lies below the lowest row.
            sequin.AddComponent<DemoSequin>(&report, Vector3(col - 3.5f, row - 3.5f, 0));
        }
    }
}

}  // namespace
}  // namespace sparvo

int main() {
    using namespace sparvo;
    // A fixed seed gives the random waits the same sequence on each run.
    Random::InitState(2026);
    World world;
    DemoReport report;
    world.RegisterScene(0, "Demo", [&](World& w) { BuildDemoScene(w, report); });
    auto load = world.LoadSceneAsync(0);
    const double frameTime = 1.0 / 60.0;
    int frames = 0;
    // 300 frames of 1/60 s make 5 s of scene time, whatever the real time taken.
    while (frames < 60 * 5) {
        world.Step(frameTime);
        ++frames;
    }
    std::printf("Sparvo Sequins, engine demo (no window yet: this build runs headless).\n");
    std::printf("  scene \"%s\" loaded %s, %d frames of %.1f ms played (%.2f s of scene time)\n",
                world.activeSceneName().c_str(), load && load->isDone() ? "asynchronously" : "(not done)",
                frames, frameTime * 1000, world.time().time());
    std::printf("  %d of 64 sequins flew in and landed with a shake; %d glints played\n",
                report.sequinsLanded, report.glints);
    std::printf("  %zu objects in the world, %zu routines and %zu tweens still running\n", world.ObjectCount(),
                world.routines().RunningCount(), world.tweens().ActiveCount());
    // The exit code is 0 only when all 64 sequins landed, so a script can use the run as a check.
    return report.sequinsLanded == 64 ? 0 : 1;
}
