/*
 * Drives coroutines through a headless world and checks the frame, and the place within it, where
 * each one resumes. A test starts a routine on a Runner, steps the world by hand, then reads the
 * journal or a counter. StartRoutine runs the body at once up to its first wait, and the scheduler
 * carries it on during later steps. The stepped time and the order of calls before each step
 * therefore decide the expected numbers. Stops, owner deactivation, destruction and exceptions end
 * routines early.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

// Runs whatever routine a test hands it, and keeps a journal with frame numbers.
class Runner : public Behaviour<Runner> {
public:
    std::vector<std::string> journal;
    // The frame number is read when the note is made, so an entry such as "child@2" records when
    // the code really ran.
    void Note(const std::string& what) {
        journal.push_back(what + "@" + std::to_string(world().time().frameCount()));
    }
};

TEST(Routines, WaitSecondsResumesInTheFirstFrameThatReachesTheTime) {
    HeadlessWorld w;
    auto& runner = w.Spawn<Runner>("runner");
    // Zero means not resumed, since the first step is already frame 1.
    uint64_t resumedAt = 0;
    // A coroutine lambda reaches its captures through the lambda object, not through a copy. The
    // lambda is therefore a named local that outlives the steps; a temporary would leave the
    // routine with dangling captures.
    auto body = [&]() -> Routine {
        co_await WaitSeconds(0.3);
        resumedAt = runner.world().time().frameCount();
    };
    RoutineHandle handle = runner.StartRoutine(body());
    EXPECT_TRUE(handle.IsRunning());
    // Two steps reach 0.2, short of the 0.3 waited for.
    w.StepFrames(2, 0.1);
    EXPECT_EQ(resumedAt, 0u);
    w.Step(0.1);  // time 0.3 (three float-ish 0.1s)
    EXPECT_EQ(resumedAt, 3u);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(Routines, EachWaitResumesAtItsPlaceInTheFrame) {
    struct Probe : Behaviour<Probe> {
        Runner* runner = nullptr;
        void Update() override { runner->Note("Update"); }
        void LateUpdate() override { runner->Note("LateUpdate"); }
    };
    HeadlessWorld w;
    auto& runner = w.Spawn<Runner>("runner");
    // Probe writes to the same journal, so its Update and LateUpdate entries show where in a frame
    // the routine resumes.
    runner.gameObject().AddComponent<Probe>().runner = &runner;
    w.Step(0.01);  // Probe starts
    // Drops what Probe noted while starting. The frame count stays at 1 until the next step, hence
    // "begin@1".
    runner.journal.clear();

    bool flag = false;
    auto body = [&]() -> Routine {
        runner.Note("begin");
        co_await NextFrame();
        runner.Note("next-frame");
        co_await EndOfFrame();
        runner.Note("end-of-frame");
        // Awaited at the end of frame 2, after that frame's fixed step, so it resumes with the one
        // in frame 4.
        co_await NextFixedStep();
        runner.Note("fixed-step");
        // The condition stays false through frame 5. The flag is set between steps, so the wait
        // ends in frame 6.
        co_await WaitUntil([&] { return flag; });
        runner.Note("until");
        co_await WaitSecondsRealtime(0.05);
        runner.Note("realtime");
    };
    runner.StartRoutine(body());
    w.StepFrames(4, 0.01);  // fixed steps in frames 2 and 4
    flag = true;
    w.Step(0.01);
    // Scaled time now stands still, yet the realtime wait goes on: begun in frame 6, it needs five
    // steps of 0.01 to reach 0.05 and ends in frame 11.
    w->time().SetTimeScale(0);
    w.StepFrames(5, 0.01);
    EXPECT_EQ(runner.journal,
              (std::vector<std::string>{
                  "begin@1",      "Update@2",     "next-frame@2",  "LateUpdate@2", "end-of-frame@2",
                  "Update@3",     "LateUpdate@3", "Update@4",      "fixed-step@4", "LateUpdate@4",
                  "Update@5",     "LateUpdate@5", "Update@6",      "until@6",      "LateUpdate@6",
                  "Update@7",     "LateUpdate@7", "Update@8",      "LateUpdate@8", "Update@9",
                  "LateUpdate@9", "Update@10",    "LateUpdate@10", "Update@11",    "realtime@11",
                  "LateUpdate@11"}));
}

TEST(Routines, StopWithTheirOwnerAndByHandle) {
    HeadlessWorld w;
    auto& runner = w.Spawn<Runner>("runner");
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    RoutineHandle a = runner.StartRoutine(forever());
    w.StepFrames(3);
    // One tick comes from the start itself and three from the frames.
    EXPECT_EQ(ticks, 4);
    runner.gameObject().SetActive(false);
    EXPECT_FALSE(a.IsRunning());
    w.StepFrames(3);
    EXPECT_EQ(ticks, 4);

    // Waking the owner does not revive a. From 4, starting b makes 5, starting c makes 6 and the
    // destroying frame makes 7; a revived routine would push the count higher.
    runner.gameObject().SetActive(true);
    RoutineHandle b = runner.StartRoutine(forever());
    runner.StopRoutine(b);
    EXPECT_FALSE(b.IsRunning());
    RoutineHandle c = runner.StartRoutine(forever());
    w->Destroy(runner.gameObject());
    w.Step();  // destroyed at the end of this frame: c runs in it once more
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(ticks, 7);
    w.Step();
    EXPECT_EQ(ticks, 7);
}

TEST(Routines, CannotStartOnAnInactiveObject) {
    HeadlessWorld w;
    auto& runner = w.Spawn<Runner>("runner");
    runner.gameObject().SetActive(false);
    auto body = []() -> Routine { co_return; };
    // So short a body would be over by now even if it had run, so the warning count is what shows
    // the refusal.
    EXPECT_FALSE(runner.StartRoutine(body()).IsRunning());
    EXPECT_EQ(w.log().Warnings(), 1);
}

TEST(Routines, WaitForAnotherRoutineOrAChild) {
    HeadlessWorld w;
    auto& runner = w.Spawn<Runner>("runner");
    auto child = [&](double seconds) -> Routine {
        co_await WaitSeconds(seconds);
        runner.Note("child");
    };
    auto instant = [&]() -> Routine {
        runner.Note("instant");
        co_return;
    };
    auto parent = [&]() -> Routine {
        // Awaiting a routine directly runs it as a child, and the parent goes on in the frame
        // where the child ends. At 0.05 a step, the 0.1 wait is over in frame 2.
        co_await child(0.1);
        runner.Note("after-child");
        RoutineHandle other = runner.StartRoutine(child(0.05));
        // This child already runs on its own and is awaited through its handle. Its 0.05 wait
        // starts in frame 2 and ends in frame 3.
        co_await other;
        runner.Note("after-other");
        co_await instant();  // ends at once: the parent loses no frame
        runner.Note("after-instant");
    };
    RoutineHandle handle = runner.StartRoutine(parent());
    w.StepFrames(6, 0.05);
    EXPECT_EQ(runner.journal,
              (std::vector<std::string>{"child@2", "after-child@2", "child@3", "after-other@3",
                                        "instant@3", "after-instant@3"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST(Routines, TickersRunInTheirPhaseAfterItsRoutinesUntilRemoved) {
    HeadlessWorld w;
    auto& runner = w.Spawn<Runner>("runner");
    RoutineScheduler& scheduler = w->routines();
    auto body = [&]() -> Routine {
        for (;;) {
            co_await NextFrame();
            runner.Note("routine");
        }
    };
    runner.StartRoutine(body());
    int late = 0;
    const int ticker = scheduler.AddTicker(WaitPhase::Frame, [&] {
        runner.Note("ticker");
        // Zero stands for not yet added, so the second ticker is added once, from inside a running
        // ticker. It joins too late for frame 1 and first runs in frame 2, after the ticker that
        // added it.
        if (late == 0) late = scheduler.AddTicker(WaitPhase::Frame, [&] { runner.Note("late"); });
    });
    const int endOfFrame =
        scheduler.AddTicker(WaitPhase::EndOfFrame, [&] { runner.Note("end-of-frame"); });
    w.StepFrames(2, 0.01);
    EXPECT_EQ(runner.journal,
              (std::vector<std::string>{"routine@1", "ticker@1", "end-of-frame@1", "routine@2",
                                        "ticker@2", "late@2", "end-of-frame@2"}));
    // Removing the tickers leaves the routine alone: frame 3 holds just its note.
    scheduler.RemoveTicker(ticker);
    scheduler.RemoveTicker(late);
    scheduler.RemoveTicker(endOfFrame);
    runner.journal.clear();
    w.Step(0.01);
    EXPECT_EQ(runner.journal, std::vector<std::string>{"routine@3"});
}

TEST(Routines, StoppingItselfWhileRunningEndsCleanly) {
    HeadlessWorld w;
    auto& runner = w.Spawn<Runner>("runner");
    int after = 0;
    auto body = [&]() -> Routine {
        co_await NextFrame();
        // A coroutine can be destroyed only while suspended, so a stop from inside lets the body
        // run on to its next co_await. Nothing after that wait may run.
        runner.StopAllRoutines();
        co_await NextFrame();
        ++after;
    };
    RoutineHandle h = runner.StartRoutine(body());
    w.StepFrames(3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(after, 0);
    // The stopped routine must also leave the scheduler, not merely report that it ended.
    EXPECT_EQ(w->routines().RunningCount(), 0u);
}

TEST(Routines, AnExceptionEndsOnlyThatRoutine) {
    HeadlessWorld w;
    auto& runner = w.Spawn<Runner>("runner");
    auto body = []() -> Routine {
        co_await NextFrame();
        // The exception must not escape from the step. It ends the routine, and its text goes to
        // the log as an error.
        throw std::runtime_error("bad document");
    };
    RoutineHandle h = runner.StartRoutine(body());
    w.StepFrames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(w.log().Count("bad document", LogLevel::Error), 1);
}

}  // namespace
}  // namespace sparvo
