/*
 * Drives gesture recognition and key state through Input and reads what comes out. Pointer and
 * mouse calls reach the dispatcher's three recognizers, whose state changes call back into one
 * journal that the tests compare. Its order matters, because press, pan and pinch compete for the
 * same fingers. The key tests also need frames: a press, a release or typed text is read after a
 * Step and is gone after the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/input/GestureDispatcher.h"
#include "platform/input/Input.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

// The board's three recognizers, wired as the board camera wires them, with a journal.
class Gestures : public ::testing::Test {
protected:
    void SetUp() override {
        // Builds one callback per recognizer, which writes its name and new state into the shared
        // journal, such as "press began".
        auto note = [this](const char* name) {
            return [this, name](GestureRecognizer& g) {
                // Indexed by the state's number, so the order here must follow GestureState.
                static const char* phases[] = {"possible", "began", "executing", "ended", "failed"};
                journal.push_back(std::string(name) + " " + phases[static_cast<int>(g.state())]);
                // Focus and delta are kept from executing callbacks only, so after a gesture ends
                // they still hold its last step.
                if (g.state() == GestureState::Executing) {
                    lastFocus = g.focus();
                    lastDelta = {g.DeltaX(), g.DeltaY()};
                    // The multiplier covers one step, so the total scale is the product of all
                    // steps.
                    if (&g == &pinch) scaleProduct *= pinch.ScaleMultiplier();
                }
            };
        };
        pan.callback = note("pan");
        press.callback = note("press");
        pinch.callback = note("pinch");
        // This makes a single finger wait: until the pinch has failed, the press reports nothing
        // at all.
        press.RequireGestureRecognizerToFail(pinch);
        press.AllowSimultaneousExecutionWithAllGestures();
        // Two fingers can pan and zoom at once, so neither of these may shut the other out.
        pan.AllowSimultaneousExecution(pinch);
        auto& dispatcher = w->Service<GestureDispatcher>();
        dispatcher.Add(pan);
        dispatcher.Add(press);
        dispatcher.Add(pinch);
    }

    // Looks anywhere in the journal, for gestures whose entries may interleave with those of
    // another.
    bool Saw(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
    Input& input() { return w->Service<Input>(); }

    HeadlessWorld w;
    PanGestureRecognizer pan;
    PressGestureRecognizer press;
    PinchGestureRecognizer pinch;
    std::vector<std::string> journal;
    Vector2 lastFocus, lastDelta;
    // Starts at 1, the neutral factor, and runs on across gestures, so a test that makes a second
    // one has to reset it.
    float scaleProduct = 1;
};

TEST_F(Gestures, APressWaitsForThePinchToFailThenFollowsTheFinger) {
    input().PointerDown(1, {100, 100});
    EXPECT_TRUE(journal.empty());
    input().PointerMove(1, {103, 100});  // too little to rule out a pinch
    EXPECT_TRUE(journal.empty());
    input().PointerMove(1, {120, 100});  // now it is no pinch
    EXPECT_EQ(journal, (std::vector<std::string>{"press began"}));
    // The delta counts from (120, 100), where the finger was when the press began. The 20 units
    // travelled while waiting are not in it, which leaves (0, 30).
    input().PointerMove(1, {120, 130});
    EXPECT_EQ(journal.back(), "press executing");
    EXPECT_EQ(lastDelta, Vector2(0, 30));
    EXPECT_EQ(lastFocus, Vector2(120, 130));
    input().PointerUp(1, {120, 130});
    EXPECT_EQ(journal.back(), "press ended");
}

TEST_F(Gestures, ATapOrAHeldFingerIsAPressToo) {
    input().PointerDown(1, {50, 50});
    // Lifting the finger also settles that no pinch is coming, so the press begins and ends
    // without a single move.
    input().PointerUp(1, {50, 50});
    EXPECT_EQ(journal, (std::vector<std::string>{"press began", "press ended"}));
    journal.clear();
    input().PointerDown(2, {60, 60});
    // Three steps of 0.05 s pass without input, so here it is time and not movement that ends the
    // wait.
    w.StepFrames(3, 0.05);  // held still: no pinch is coming
    EXPECT_EQ(journal, (std::vector<std::string>{"press began"}));
}

TEST_F(Gestures, PinchScaleAndTwoFingerPanFocus) {
    input().PointerDown(1, {100, 200});
    input().PointerDown(2, {200, 200});  // in quick succession: no press
    // The spread goes from 100 to 150 and then to 200. The steps' multipliers, about 1.5 and 1.33,
    // have to come to 2 together, and the focus ends halfway between x 50 and x 250.
    input().PointerMove(1, {50, 200});
    input().PointerMove(2, {250, 200});
    EXPECT_TRUE(Saw("pinch began"));
    EXPECT_FALSE(Saw("press began"));
    EXPECT_NEAR(scaleProduct, 2.0f, 0.02f);  // the fingers' spread doubled
    EXPECT_EQ(lastFocus, Vector2(150, 200));
    // Both fingers move together: a pan, focus at their centre.
    input().PointerMove(1, {50, 260});
    // The fingers move one after the other, so the centre reaches y 260 only with this second
    // move.
    input().PointerMove(2, {250, 260});
    EXPECT_TRUE(Saw("pan executing"));
    EXPECT_EQ(lastFocus, Vector2(150, 260));
    // One finger fewer ends both two-finger gestures, though the other is still down.
    input().PointerUp(1, {50, 260});
    EXPECT_TRUE(Saw("pinch ended"));
    EXPECT_TRUE(Saw("pan ended"));
    input().PointerUp(2, {250, 260});
    EXPECT_FALSE(Saw("press began"));  // the finger left alone does not start a stroke
}

TEST_F(Gestures, TheMousePlaysEveryGesture) {
    // Button 3 stands in for two fingers and pans, while button 1 below plays the single finger of
    // a press.
    input().MouseDown(3, {300, 300});
    input().MouseMove({300, 340});
    input().MouseMove({300, 380});
    EXPECT_TRUE(Saw("pan executing"));
    EXPECT_FALSE(Saw("pinch began"));
    EXPECT_EQ(lastFocus, Vector2(300, 380));
    input().MouseUp(3, {300, 380});
    journal.clear();
    scaleProduct = 1;
    // One wheel call makes a whole pinch, from began to ended, with the mouse position as its
    // focus. Two notches give 1.25 * 1.25 = 1.5625.
    input().MouseWheel({10, 20}, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"pinch began", "pinch executing", "pinch ended"}));
    EXPECT_NEAR(scaleProduct, 1.5625f, 1e-4);  // 1.25 a notch
    EXPECT_EQ(lastFocus, Vector2(10, 20));
    journal.clear();
    input().MouseDown(1, {10, 10});
    input().MouseMove({40, 10});
    input().MouseUp(1, {40, 10});
    EXPECT_EQ(journal.front(), "press began");
    EXPECT_EQ(journal.back(), "press ended");
}

TEST_F(Gestures, DisabledRecognizersStaySilent) {
    // One finger can only be a press here, so nothing is reported even though pan and pinch stay
    // enabled.
    press.enabled = false;
    input().PointerDown(1, {10, 10});
    input().PointerMove(1, {60, 10});
    input().PointerUp(1, {60, 10});
    EXPECT_TRUE(journal.empty());
}

TEST(Keys, PressedThisFrameHeldAndReleased) {
    HeadlessWorld w;
    Input& input = w->Service<Input>();
    input.KeyDown(Key::Back);
    // The key event takes effect in the next frame. GetKeyDown then holds for that frame alone,
    // while GetKey holds until the key is released.
    w.Step();
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.GetKey(Key::Back));
    w.Step();
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.GetKey(Key::Back));
    input.KeyUp(Key::Back);
    input.TextEntered("亮");
    w.Step();
    EXPECT_TRUE(input.GetKeyUp(Key::Back));
    EXPECT_EQ(input.textThisFrame(), "亮");
    w.Step();
    EXPECT_EQ(input.textThisFrame(), "");
}

// A tap shorter than a frame: SDL hands its press and its release to the same pump, inside the
// frame's input phase, or the test delivers both between two frames.
TEST(Keys, APressAndReleaseWithinOneFrameCountOnceEach) {
    for (const bool byThePump : {false, true}) {
        SCOPED_TRACE(byThePump ? "in the frame" : "between frames");
        HeadlessWorld w;
        Input& input = w->Service<Input>();
        bool pending = true;
        const auto tap = [&] {
            // The hook runs in every frame, but the exchange lets the tap through only the first
            // time.
            if (!std::exchange(pending, false)) return;
            input.KeyDown(Key::Back);
            input.KeyUp(Key::Back);
            input.KeyDown(Key::Back);  // a second bounce within the frame is the same press
            input.KeyUp(Key::Back);
        };
        const int hook = w->AddFrameHook(FramePhase::Input, [&] {
            if (byThePump) tap();
        });
        if (!byThePump) tap();
        int downs = 0, ups = 0;
        // Three frames rather than one, so that a press or release reported late or twice would
        // show in the sums.
        for (int frame = 0; frame < 3; ++frame) {
            w.Step();
            downs += input.GetKeyDown(Key::Back);
            ups += input.GetKeyUp(Key::Back);
            // The key is already up again when the frame ends, so it never counts as held, though
            // both edges are reported.
            EXPECT_FALSE(input.GetKey(Key::Back));
        }
        EXPECT_EQ(downs, 1);
        EXPECT_EQ(ups, 1);
        w->RemoveFrameHook(hook);
    }
}

}  // namespace
}  // namespace sparvo
