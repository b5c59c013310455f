/*
 * Checks how a world swaps one registered scene for another, at once, at the end of a frame, or
 * through an async operation. The fixture registers two builder callbacks and loads scene 0, so
 * each test starts in "Splash". Moving to scene 1 runs its builder, which counts the builds and
 * plants a Marker that counts its own destruction. Those two counters tell a real reload from a
 * skipped or doubled one.
 */
#include <gtest/gtest.h>

#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

struct Marker : Behaviour<Marker> {
    int* destroyed = nullptr;
    // Counts only where a counter was attached; a Marker without one is destroyed silently.
    void OnDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        w->RegisterScene(0, "Splash", [](World& world) { world.CreateObject("splash-root"); });
        w->RegisterScene(1, "Game", [this](World& world) {
            world.CreateObject("game-root").AddComponent<Marker>().destroyed = &destroyed;
            ++gameBuilds;
        });
        w->LoadScene(0);
    }

    HeadlessWorld w;
    int destroyed = 0;
    int gameBuilds = 0;
};

TEST_F(Scenes, SynchronousLoadReplacesTheSceneButKeepsMarkedObjects) {
    GameObject& service = w->CreateObject("service");
    w->CreateObject("child", &service.transform());
    // Only the parent is marked, yet its child survives the load with it.
    w->DontDestroyOnLoad(service);
    EXPECT_EQ(w->activeSceneName(), "Splash");
    ASSERT_TRUE(w->LoadScene(1));
    EXPECT_EQ(w->activeSceneIndex(), 1);
    EXPECT_EQ(w->Find("splash-root"), nullptr);
    EXPECT_NE(w->Find("game-root"), nullptr);
    EXPECT_NE(w->Find("service/child"), nullptr);

    // Loading the active scene again is a full reload: the first Marker is destroyed and the
    // builder runs a second time.
    w->LoadScene(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(gameBuilds, 2);
    // An unknown index is refused with false and one logged error.
    EXPECT_FALSE(w->LoadScene(9));
    EXPECT_EQ(w.log().Count("no scene with index 9", LogLevel::Error), 1);
}

TEST_F(Scenes, LoadAskedDuringAFrameHappensAtItsEnd) {
    struct Loader : Behaviour<Loader> {
        bool* sawOldScene;
        explicit Loader(bool* saw) : sawOldScene(saw) {}
        void Update() override {
            world().LoadScene(1);
            *sawOldScene = world().Find("splash-root") != nullptr;
        }
    };
    bool sawOldScene = false;
    // A Ref turns false once its target is destroyed, so it can be tested after the step where a
    // plain reference would dangle.
    Ref<Loader> ref(w.Spawn<Loader>("loader", &sawOldScene));
    w.Step();
    EXPECT_TRUE(sawOldScene);
    EXPECT_FALSE(ref);  // it belonged to the old scene
    EXPECT_EQ(w->activeSceneIndex(), 1);
}

TEST_F(Scenes, AsyncActivationWaitsUntilReleased) {
    auto op = w->LoadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    op->SetAllowSceneActivation(false);
    int completions = 0;
    op->OnCompleted([&] { ++completions; });
    w.StepFrames(5);
    // While activation is held back, progress stops at 0.9 and the old scene stays active.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(w->activeSceneIndex(), 0);
    EXPECT_NE(w->Find("splash-root"), nullptr);

    op->SetAllowSceneActivation(true);
    op->SetAllowSceneActivation(true);  // twice is harmless
    w.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1);
    EXPECT_EQ(w->activeSceneIndex(), 1);
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_EQ(completions, 1);
    // Switching the permission off and on after completion must not build the scene or call the
    // callback again.
    op->SetAllowSceneActivation(false);
    op->SetAllowSceneActivation(true);
    w.StepFrames(3);
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(Scenes, AsyncLoadLetsTheOldSceneRunMeanwhile) {
    auto op = w->LoadSceneAsync(1);
    int frames = 0;
    // The cap of 10 ends the loop if the load never finishes. The expected count is 2, so the old
    // scene gets a frame before the switch.
    while (!op->isDone() && frames < 10) {
        w.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(w->activeSceneIndex(), 1);
}

}  // namespace
}  // namespace sparvo
