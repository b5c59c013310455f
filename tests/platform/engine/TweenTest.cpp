/*
 * Exercises the tween engine from outside: easing curves as plain functions, then single tweens,
 * sequences, shakes and routines inside a HeadlessWorld whose clock moves when a test steps it.
 * The usual path is to create tweens over local variables or transforms, step by chosen seconds,
 * and compare the values the setters wrote with ones worked out by hand. Within a frame, behaviour
 * updates run before the tween pass, and the pass takes tweens in the order they were made; many
 * expectations rest on that order. Time adds up over a test, so changing one step shifts the
 * values expected after it. The tables of cases build a fresh world per row, so tweens and counts
 * from one row cannot leak into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/TransformTweens.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

TEST(Ease, CurvesAtChosenPoints) {
    // Each row is curve, input and expected output, worked out from the curve's formula.
    // InOutCubic at 0.75 is 1 - (2 - 1.5)^3 / 2 = 0.9375, and InCirc at 0.6 is 1 - sqrt(1 - 0.36)
    // = 0.2. InBack goes below 0 and OutBack above 1, so results must not be clamped.
    const std::vector<std::tuple<Ease, float, float>> cases = {
        {Ease::Linear, 0.25f, 0.25f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InSine, 0.5f, 1 - std::cos(0.25f * Mathf::kPi)},
        {Ease::InOutSine, 0.5f, 0.5f},       {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InCirc, 0.6f, 0.2f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (auto [ease, t, expected] : cases) {
        EXPECT_NEAR(Evaluate(ease, t), expected, 1e-5)
            << "ease " << static_cast<int>(ease) << " at " << t;
    }
    // Walks the enum by number, which needs its values to be consecutive from 0. InOutBounce is
    // the upper bound, so a curve added after it would not be tested here or in the next test.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-6) << "ease " << e;
        // The end must come out as 1 for elastic, back and bounce curves as well, or a tween using
        // them would finish beside its target value.
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-6) << "ease " << e;
    }
}

TEST(Ease, EachCurveGivesWhatEvaluateGives) {
    // Pairs of overshoot and period, handed in the same way to both paths.
    const std::vector<std::pair<float, float>> settings = {{-1, -1}, {0.5f, 0.6f}, {2.5f, 0.1f}};
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        const EaseCurve curve = CurveOf(ease);
        for (auto [overshoot, period] : settings) {
            // Runs past both ends of 0..1, so the two paths must also agree on out-of-range input.
            // A step of 1/64 is exact in binary, so t gathers no rounding error and reaches 1.25
            // itself, giving 97 samples per setting.
            for (float t = -0.25f; t <= 1.25f; t += 1.0f / 64) {
                // Compared with no tolerance: the curve fetched once and the direct call must give
                // the same float, so a change to the arithmetic of one has to be made in the
                // other.
                EXPECT_EQ(curve(t, overshoot, period), Evaluate(ease, t, overshoot, period))
                    << "ease " << e << " at " << t;
            }
        }
    }
}

TEST(Tweens, ValuesAtChosenTimesStartTheFrameAfterCreation) {
    HeadlessWorld w;
    // The tween reads its start from the getter, so it runs from 10 to 20, and a quarter of the
    // way is 12.5.
    float value = 10;
    auto tween =
        w->tweens().To<float>([&] { return value; }, [&](float v) { value = v; }, 20, 1.0f);
    tween->SetEase(Ease::Linear);
    w.Step(0.25);
    EXPECT_FLOAT_EQ(value, 12.5f);
    w.Step(0.5);
    EXPECT_FLOAT_EQ(value, 17.5f);
    // Brings the total to 1.25 s for a tween of 1 s; the value stops at 20 instead of running on
    // to 22.5.
    w.Step(0.5);
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_FALSE(tween->IsActive());

    // Created mid-frame: the frame it was created in does not count.
    struct Starter : Behaviour<Starter> {
        float* value;
        explicit Starter(float* v) : value(v) {}
        void Update() override {
            // Made from inside Update, which comes before the tween pass of the same frame. The
            // flag keeps it to one tween; otherwise later frames would add more that write the
            // same position.
            if (!started) DOLocalMove(transform(), {4, 0, 0}, 1)->SetEase(Ease::InQuad);
            started = true;
        }
        bool started = false;
    };
    auto& starter = w.Spawn<Starter>("starter", &value);
    // Update makes the tween in this frame, yet x stays 0, because the half second that was
    // already under way is not charged to it.
    w.Step(0.5);
    EXPECT_EQ(starter.transform().localPosition().x, 0);
    // First frame that counts: half of 1 s through InQuad is 0.25, and 0.25 of 4 is 1.
    w.Step(0.5);
    EXPECT_FLOAT_EQ(starter.transform().localPosition().x, 1);
}

TEST(Tweens, DelayCallbacksAndStartValueCapturedAtStart) {
    HeadlessWorld w;
    Vector3 v{};
    std::vector<std::string> calls;
    auto tween =
        w->tweens().To<Vector3>([&] { return v; }, [&](Vector3 x) { v = x; }, {2, 0, 0}, 0.5f);
    // The delay takes 0.5 s and the movement another 0.5 s, so the tween ends 1 s after its
    // creation.
    tween->SetDelay(0.5f)
        ->SetEase(Ease::Linear)
        ->OnStart([&] { calls.push_back("start"); })
        ->OnComplete([&] { calls.push_back("complete"); })
        ->OnKill([&] { calls.push_back("kill"); });
    w.Step(0.25);
    v = {1, 0, 0};  // changed during the delay: the tween starts from here
    // 0.75 s in total, so 0.25 s of movement: halfway from 1 to 2 is 1.5. Had the start been read
    // at creation, halfway from 0 to 2 would give 1.
    w.Step(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    EXPECT_FLOAT_EQ(v.x, 1.5f);
    w.Step(0.5);
    EXPECT_FLOAT_EQ(v.x, 2);
    // Completion is reported before the kill, and a tween that ends by itself still fires OnKill.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST(Tweens, LoopsRestartYoyoAndIncremental) {
    HeadlessWorld w;
    float restart = 0, yoyo = 0, incremental = 0;
    int steps = 0;
    // The inner lambdas refer to the caller's variable through target, so that variable has to
    // live as long as the tween may run.
    auto make = [&](float& target, LoopType type) {
        return w->tweens()
            .To<float>([&] { return target; }, [&](float v) { target = v; }, 1, 0.5f)
            ->SetEase(Ease::Linear)
            ->SetLoops(3, type);
    };
    make(restart, LoopType::Restart)->OnStepComplete([&] { ++steps; });
    auto yoyoTween = make(yoyo, LoopType::Yoyo);
    make(incremental, LoopType::Incremental);
    // On a loop boundary the value already belongs to the next loop: at 0.5 s Restart is back at
    // 0, while Yoyo turns round at 1 and Incremental carries on from 1. The last boundary has no
    // next loop, so at 1.5 s Restart stays at 1, and Yoyo, with an odd number of loops, ends at
    // the far side.
    const std::vector<std::tuple<double, float, float, float>> expected = {
        // after, restart, yoyo, incremental
        {0.25, 0.5f, 0.5f, 0.5f}, {0.5, 0.0f, 1.0f, 1.0f},  {0.75, 0.5f, 0.5f, 1.5f},
        {1.0, 0.0f, 0.0f, 2.0f},  {1.25, 0.5f, 0.5f, 2.5f}, {1.5, 1.0f, 1.0f, 3.0f},
    };
    double now = 0;
    for (auto [at, r, y, i] : expected) {
        // The table holds absolute times, so the step is the difference from the previous row.
        w.Step(at - now);
        now = at;
        EXPECT_NEAR(restart, r, 1e-5) << "restart at " << at;
        EXPECT_NEAR(yoyo, y, 1e-5) << "yoyo at " << at;
        EXPECT_NEAR(incremental, i, 1e-5) << "incremental at " << at;
    }
    // The end of the last loop counts as a step as well, which makes three and not two.
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(yoyoTween->IsActive());
}

TEST(Tweens, YoyoAlphaBlinkEndsWhereItBegan) {
    // A glint: alpha up and back down, two loops, out-quadratic, from 0.
    HeadlessWorld w;
    Color color = Color::White().WithAlpha(0);
    // No ease is set here, so the expected 0.75 depends on the default curve being OutQuad: 1 - (1
    // - 0.5)^2.
    w->tweens()
        .To<float>([&] { return color.a; }, [&](float a) { color.a = a; }, 1, 0.2f)
        ->SetLoops(2, LoopType::Yoyo);
    w.Step(0.1);
    EXPECT_NEAR(color.a, 0.75f, 1e-5);
    // 0.3 s in total is halfway through the second loop. Easing the backward run afresh from 1
    // would give 0.25 instead.
    w.Step(0.2);
    EXPECT_NEAR(color.a, 0.75f, 1e-5);  // played backwards: the same curve, mirrored in time
    w.Step(0.1);
    EXPECT_NEAR(color.a, 0, 1e-6);
}

TEST(Tweens, KillCompletePauseAndTimeScale) {
    HeadlessWorld w;
    float a = 0, b = 0, c = 0;
    bool completed = false;
    auto ta = w->tweens()
                  .To<float>([&] { return a; }, [&](float v) { a = v; }, 1, 1)
                  ->SetEase(Ease::Linear);
    auto tb =
        w->tweens().To<float>([&] { return b; }, [&](float v) { b = v; }, 1, 1)->OnComplete([&] {
            completed = true;
        });
    auto tc = w->tweens()
                  .To<float>([&] { return c; }, [&](float v) { c = v; }, 1, 1)
                  ->SetEase(Ease::Linear)
                  ->SetUpdate(true);
    w.Step(0.5);
    ta->Pause();
    // Takes effect at once, without a step: the end value is written, the callback runs and the
    // tween becomes inactive before the next line.
    tb->Complete();
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(tb->IsActive());
    // From here a step of 0.2 moves scaled time by 0.1. The paused tween stays at 0.5, and the one
    // set to unscaled time goes from 0.5 to 0.7.
    w->time().SetTimeScale(0.5f);
    w.Step(0.2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.7f);  // real time, unscaled
    ta->Play();
    // Resumes from where it was paused, with no catching up: 0.5 plus 0.1 of scaled time is 0.6.
    w.Step(0.2);
    EXPECT_FLOAT_EQ(a, 0.6f);
    // A plain kill leaves the value where it is; it neither jumps to the end nor returns to the
    // start.
    ta->Kill();
    w.Step(1);
    EXPECT_FLOAT_EQ(a, 0.6f);
}

TEST(Tweens, KillTweensByTargetAndDestroyingTheTargetStopsThem) {
    HeadlessWorld w;
    GameObject& dot = w->CreateObject("dot");
    GameObject& other = w->CreateObject("other");
    DOLocalMove(dot.transform(), {1, 0, 0}, 1);
    DOScale(dot.transform(), 2, 1);
    auto kept = DOLocalMove(other.transform(), {1, 0, 0}, 1);
    w.Step(0.1);
    EXPECT_EQ(w->tweens().KillTweens(dot),
              2);  // a game object names the tweens of its transform too
    // Killed tweens are no longer found by their target, so a second call has nothing to report.
    EXPECT_EQ(w->tweens().KillTweens(dot), 0);
    const Vector3 frozen = dot.transform().localPosition();
    w.Step(0.1);
    EXPECT_EQ(dot.transform().localPosition(), frozen);

    bool completed = false;
    kept->OnComplete([&] { completed = true; });
    // Destroying the target ends the tween without completing it, so OnComplete must stay silent
    // although the tween is gone afterwards.
    w->Destroy(other);
    w.StepFrames(2, 0.1);
    EXPECT_FALSE(kept->IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(w->tweens().ActiveCount(), 0u);

    auto toEnd = DOLocalMove(dot.transform(), {5, 0, 0}, 1);
    w.Step(0.1);
    // With the second argument true the kill completes the tween first, so the position jumps from
    // a tenth of the way to the end value.
    w->tweens().KillTweens(dot.transform(), true);
    EXPECT_EQ(dot.transform().localPosition(), Vector3(5, 0, 0));
}

TEST(Tweens, EachTransformTweenPlaysItsOwnValueHalfwayAndToTheEnd) {
    // A child of an object placed at (10, 0, 0): world moves and rotations differ from local ones.
    struct Case {
        // Put into failure messages, since the rows share the same assertions.
        const char* what;
        std::function<TweenPtr(Transform&)> tween;
        std::function<Vector3(const Transform&)> read;
        Vector3 halfway, end;
    };
    // Reads the world rotation and keeps z alone, so the rotation row can share the vector
    // comparison of the others.
    auto eulerZ = [](const Transform& t) { return Vector3{0, 0, t.rotation().EulerAngles().z}; };
    const std::vector<Case> cases = {
        {"a world move",
         [](Transform& t) {
             return DOMove(t, {12, 4, 0}, 1);
         },
         [](const Transform& t) { return t.position(); },
         {11, 2, 0},
         {12, 4, 0}},
        {"a local move",
         [](Transform& t) {
             return DOLocalMove(t, {2, 0, 0}, 1);
         },
         [](const Transform& t) { return t.localPosition(); },
         {1, 0, 0},
         {2, 0, 0}},
        {"a scale",
         [](Transform& t) { return DOScale(t, 3, 1); },
         [](const Transform& t) { return t.localScale(); },
         {2, 2, 2},
         {3, 3, 3}},
        {"a rotation",
         [](Transform& t) {
             return DORotateQuaternion(t, Quaternion::Euler({0, 0, 90}), 1);
         },
         eulerZ,
         {0, 0, 45},
         {0, 0, 90}},
    };
    for (const Case& c : cases) {
        HeadlessWorld w;
        GameObject& parent = w->CreateObject("parent");
        parent.transform().SetLocalPosition({10, 0, 0});
        // The child starts at world (10, 0, 0) with a local position of zero. The world move to
        // (12, 4, 0) is therefore at (11, 2, 0) halfway, while the local move to (2, 0, 0) is at
        // (1, 0, 0).
        Transform& child = w->CreateObject("child", &parent.transform()).transform();
        c.tween(child)->SetEase(Ease::Linear);
        w.Step(0.5);
        // Compares by distance, so one tolerance covers the three axes together.
        EXPECT_NEAR((c.read(child) - c.halfway).Magnitude(), 0, 1e-4f) << c.what << " halfway";
        w.Step(0.5);
        EXPECT_NEAR((c.read(child) - c.end).Magnitude(), 0, 1e-4f) << c.what << " at the end";
        // A world move must be turned into a change of the child's local position, never of its
        // parent's.
        EXPECT_EQ(parent.transform().localPosition(), Vector3(10, 0, 0)) << c.what;
    }
}

TEST(Tweens, KillTweensByObjectInEveryWayATweenAimsAtIt) {
    // Each case tweens two objects a and b (or their transforms), kills by one object, and names
    // how many tweens that kill reports; the tweens of the other object keep playing.
    struct Case {
        const char* what;
        // Returns the object to kill by. It is a reference, so it has to name something that lives
        // on in the world after the lambda returns.
        std::function<const Object&(HeadlessWorld&, GameObject& a, GameObject& b)> arrange;
        int killed;
    };
    auto move = [](GameObject& o) { return DOLocalMove(o.transform(), {1, 0, 0}, 1); };
    const std::vector<Case> cases = {
        {"the target itself",
         [&](HeadlessWorld&, GameObject& a, GameObject& b) -> const Object& {
             move(a);
             move(b);
             return a.transform();
         },
         1},
        {"a component of the game object named, each tween counted",
         [&](HeadlessWorld&, GameObject& a, GameObject& b) -> const Object& {
             move(a);
             DOScale(a.transform(), 2, 1);
             move(b);
             return a;
         },
         2},
        {"an object no tween aims at",
         [&](HeadlessWorld&, GameObject& a, GameObject& b) -> const Object& {
             move(a);
             return b;
         },
         0},
        {"a tween retargeted after it was made",
         [&](HeadlessWorld& w, GameObject& a, GameObject& b) -> const Object& {
             // The setter still moves a, but kills look at the target as it stands now, so b finds
             // this tween. The step then puts the retargeted tween through a pass before the kill.
             move(a)->SetTarget(b.transform());
             w.Step();
             return b;
         },
         1},
        {"the old target of a retargeted tween",
         [&](HeadlessWorld&, GameObject& a, GameObject& b) -> const Object& {
             move(a)->SetTarget(b.transform());
             return a;
         },
         0},
        {"a tween that finished and left the list",
         [&](HeadlessWorld& w, GameObject& a, GameObject& b) -> const Object& {
             DOLocalMove(a.transform(), {1, 0, 0}, 0.05f);
             move(b);
             // Three frames of 0.05 s outlast the 0.05 s tween, which leaves b's tween alone in
             // the list.
             w.StepFrames(3, 0.05);
             return a;
         },
         0},
        {"a target tweened again after its first tween left the list",
         [&](HeadlessWorld& w, GameObject& a, GameObject&) -> const Object& {
             DOLocalMove(a.transform(), {1, 0, 0}, 0.05f);
             w.StepFrames(3, 0.05);
             move(a);
             return a;
         },
         1},
        {"a sequence given a target; the tweens inside it are its own",
         [&](HeadlessWorld& w, GameObject& a, GameObject& b) -> const Object& {
             auto sequence = w->tweens().NewSequence();
             // Tweens put into a sequence belong to it and stop counting by themselves, so killing
             // by b reports one, not three.
             sequence->Append(move(a))->Join(DOScale(a.transform(), 2, 1));
             sequence->SetTarget(b);
             return b;
         },
         1},
        {"tweens inside a sequence, by their own target",
         [&](HeadlessWorld& w, GameObject& a, GameObject& b) -> const Object& {
             // SetTarget here applies to the sequence, not to the tween inside. Naming a finds
             // nothing although the inner tween moves a's transform.
             w->tweens().NewSequence()->Append(move(a))->SetTarget(b);
             return a;
         },
         0},
        {"a component target already destroyed, by its game object",
         [&](HeadlessWorld& w, GameObject& a, GameObject&) -> const Object& {
             move(a);
             struct Gauge : Behaviour<Gauge> {
                 float level = 0;
             };
             Gauge& gauge = a.AddComponent<Gauge>();
             // Aimed at the component and not at the transform, so this tween's link to the game
             // object runs through gauge.
             w->tweens().To<float>([&gauge] { return gauge.level; },
                                   [&gauge](float v) { gauge.level = v; }, 1, 1, &gauge);
             w->Destroy(gauge);
             // Lets the deferred destruction happen. When a is named afterwards, the move is the
             // one tween still counted; the gauge's tween must not be found through its dead
             // component.
             w.Step();
             return a;
         },
         1},
    };
    for (const Case& c : cases) {
        HeadlessWorld w;
        GameObject& a = w->CreateObject("a");
        GameObject& b = w->CreateObject("b");
        const Object& named = c.arrange(w, a, b);
        // Taken after arranging, because some rows leave finished or nested tweens that are not in
        // the active count.
        const size_t active = w->tweens().ActiveCount();
        EXPECT_EQ(w->tweens().KillTweens(named), c.killed) << c.what;
        EXPECT_EQ(w->tweens().ActiveCount(), active - static_cast<size_t>(c.killed)) << c.what;
        // Killing by the same object again must find nothing, which shows that the first call
        // removed the tweens from the lookup by target.
        EXPECT_EQ(w->tweens().KillTweens(named), 0) << c.what << ", killed again";
    }
}

TEST(Tweens, ADestroyedTargetEndsItsTweensHoweverItGoes) {
    // Each case makes a tween counting its updates, destroys its target one way, and names how
    // many updates the tween showed; it shows no more, and it ends. Under the address sanitizer a
    // write into a freed target fails the test too.
    struct Case {
        const char* what;
        // Returns the tween so that it can be examined after its target is gone. The count is
        // passed by reference because callbacks go on adding to it after the lambda returns.
        std::function<TweenPtr(HeadlessWorld&, GameObject& target, int& updates)> arrange;
        int updates;
    };
    auto moving = [](GameObject& target, int& updates) {
        return DOLocalMove(target.transform(), {1, 0, 0}, 1)->OnUpdate([&updates] { ++updates; });
    };
    // Has no target of its own, so destroying the target cannot end it. The rows below use it to
    // run a callback at a chosen place in the pass.
    auto counting = [](HeadlessWorld& w, int& updates) {
        return w->tweens().To<float>([] { return 0.0f; }, [](float) {}, 1, 1)->OnUpdate([&updates] {
            ++updates;
        });
    };
    struct Maker : Behaviour<Maker> {
        std::function<void()> onUpdate;
        void Update() override {
            // Empties the member before calling, so the action runs in one frame only.
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    const std::vector<Case> cases = {
        {"between frames",
         [&](HeadlessWorld& w, GameObject& target, int& updates) {
             auto tween = moving(target, updates);
             w.Step();
             w->DestroyImmediate(target);
             return tween;
         },
         1},
        {"at the end of a frame",
         [&](HeadlessWorld& w, GameObject& target, int& updates) {
             auto tween = moving(target, updates);
             // This destruction waits for the end of the frame, so the tween still gets its turn
             // in the next step and shows one update. DestroyImmediate would leave none.
             w->Destroy(target);
             w.Step();
             return tween;
         },
         1},
        {"while the tween is paused, played after",
         [&](HeadlessWorld& w, GameObject& target, int& updates) {
             auto tween = moving(target, updates);
             w.Step();
             tween->Pause();
             w.Step();
             w->DestroyImmediate(target);
             w.Step();
             // Play comes after the target has gone; it must not bring the tween back to write
             // into it.
             tween->Play();
             return tween;
         },
         1},
        {"in the frame the tween was made, before its first pass",
         [&](HeadlessWorld& w, GameObject& target, int& updates) {
             TweenPtr tween;
             GameObject& maker = w->CreateObject("maker");
             // Captures this function's locals by reference, so it has to run in the step below,
             // before the function returns. It runs in Update, ahead of the tween pass, hence no
             // update is shown.
             maker.AddComponent<Maker>().onUpdate = [&] {
                 tween = moving(target, updates);
                 w->DestroyImmediate(target);
             };
             w.Step();
             return tween;
         },
         0},
        {"by a callback of a tween ahead of it in the same pass",
         [&](HeadlessWorld& w, GameObject& target, int& updates) {
             int ignored = 0;
             // Made first, so it advances first and destroys the target before the moving tween
             // has its turn.
             counting(w, ignored)->OnStart([&w, &target] { w->DestroyImmediate(target); });
             auto tween = moving(target, updates);
             w.Step();
             return tween;
         },
         0},
        {"by a callback of a tween after it in the same pass",
         [&](HeadlessWorld& w, GameObject& target, int& updates) {
             auto tween = moving(target, updates);
             int ignored = 0;
             // Made second, so the moving tween has already updated once in this pass when the
             // target goes.
             counting(w, ignored)->OnStart([&w, &target] { w->DestroyImmediate(target); });
             w.Step();
             return tween;
         },
         1},
        {"a game object target",
         [&](HeadlessWorld& w, GameObject& target, int& updates) {
             // Counts in the setter itself and reads the target there, so a call after the
             // destruction would touch the dead object.
             auto tween = w->tweens().To<float>(
                 [] { return 0.0f; },
                 [&target, &updates](float) { updates += target.activeSelf() ? 1 : 0; }, 1, 1,
                 &target);
             w.Step();
             w->DestroyImmediate(target);
             return tween;
         },
         1},
        {"a component target destroyed alone",
         [&](HeadlessWorld& w, GameObject& target, int& updates) {
             struct Gauge : Behaviour<Gauge> {
                 float level = 0;
             };
             Gauge& gauge = target.AddComponent<Gauge>();
             auto tween = w->tweens()
                              .To<float>([&gauge] { return gauge.level; },
                                         [&gauge](float v) { gauge.level = v; }, 1, 1, &gauge)
                              ->OnUpdate([&updates] { ++updates; });
             w.Step();
             // Deferred as well: the tween updates in the step before this and in the one after
             // it, which makes two. The game object lives on; losing the component is enough to
             // end the tween.
             w->Destroy(gauge);
             w.Step();
             return tween;
         },
         2},
        {"a target of another world, with that world",
         [&](HeadlessWorld& w, GameObject&, int& updates) {
             TweenPtr tween;
             {
                 // Leaves scope after one step and takes its objects with it, while the tween
                 // belongs to w and outlives them.
                 HeadlessWorld other;
                 Transform& far = other->CreateObject("far").transform();
                 tween = w->tweens()
                             .To<Vector3>([&far] { return far.localPosition(); },
                                          [&far](Vector3 v) { far.SetLocalPosition(v); }, {1, 0, 0},
                                          1, &far)
                             ->OnUpdate([&updates] { ++updates; });
                 w.Step();
             }
             return tween;
         },
         1},
    };
    for (const Case& c : cases) {
        HeadlessWorld w;
        GameObject& target = w->CreateObject("target");
        int updates = 0;
        TweenPtr tween = c.arrange(w, target, updates);
        // Gives a tween that wrongly survived three more chances to update, and lets a tween whose
        // target is gone be retired by the pass.
        w.StepFrames(3);
        EXPECT_EQ(updates, c.updates) << c.what;
        EXPECT_FALSE(tween->IsActive()) << c.what;
    }
}

TEST(Tweens, CallbacksKillAndCreateTweensDuringThePass) {
    // Three tweens advanced in one pass: the middle one's callbacks reach the others and itself.
    HeadlessWorld w;
    float first = 0, middle = 0, last = 0, created = 0;
    auto linear = [&](float& target, float duration) {
        return w->tweens()
            .To<float>([&] { return target; }, [&](float v) { target = v; }, 1, duration)
            ->SetEase(Ease::Linear);
    };
    // Creation order sets the order within the pass, so first, middle, last here is what places
    // the middle one's callbacks between the other two.
    auto firstTween = linear(first, 1);
    auto middleTween = linear(middle, 0.5f)->SetLoops(2);
    auto lastTween = linear(last, 1);
    TweenPtr createdTween;
    int kills = 0;
    lastTween->OnKill([&] { ++kills; });
    middleTween->OnStepComplete([&] {
        // The callback also fires at the end of the second loop; without this return it would
        // create another tween then.
        if (createdTween) return;  // only the first loop's end
        firstTween->Kill();
        lastTween->Kill();
        createdTween = linear(created, 1);
    });
    middleTween->OnComplete([&] { middleTween->Kill(); });

    w.Step(0.25);
    w.Step(0.25);  // the middle tween's first loop ends: the last one is killed before it moves
    // The first tween had already moved to 0.5 when it was killed, while the last one is caught at
    // 0.25 before its turn.
    EXPECT_FLOAT_EQ(first, 0.5f);
    EXPECT_FLOAT_EQ(last, 0.25f);
    EXPECT_EQ(created, 0);  // made during the pass, it plays from the next frame
    EXPECT_EQ(kills, 1);
    w.Step(0.25);
    EXPECT_FLOAT_EQ(first, 0.5f);
    EXPECT_FLOAT_EQ(middle, 0.5f);
    EXPECT_FLOAT_EQ(created, 0.25f);
    w.Step(0.25);  // the middle one completes and kills itself from its own callback
    // Killing inside OnComplete, when the tween is already ending, must neither upset the pass nor
    // keep the tween active.
    EXPECT_FALSE(middleTween->IsActive());
    EXPECT_FLOAT_EQ(middle, 1);
    // The tween made in the callback is the one left: it has played 0.5 s of its 1 s.
    EXPECT_EQ(w->tweens().ActiveCount(), 1u);
    EXPECT_EQ(kills, 1);
}

TEST(Tweens, ASetterThatStopsALaterTweenStopsItInTheSamePass) {
    HeadlessWorld w;
    float a = 0, b = 0, c = 0;
    bool stopped = false;
    // Declared before the first tween because its setter refers to them. They are filled in below,
    // well before a reaches 0.5 and the setter uses them.
    TweenPtr tb, tc;
    auto ta = w->tweens()
                  .To<float>([&] { return a; },
                             [&](float v) {
                                 a = v;
                                 // The flag matters in the last step: a is then 1, which would
                                 // pass the test again and pause b just after it was resumed.
                                 if (v >= 0.5f && !stopped) {
                                     stopped = true;
                                     tb->Pause();
                                     tc->Kill(true);
                                 }
                             },
                             1, 1)
                  ->SetEase(Ease::Linear);
    tb = w->tweens()
             .To<float>([&] { return b; }, [&](float v) { b = v; }, 1, 1)
             ->SetEase(Ease::Linear);
    tc = w->tweens()
             .To<float>([&] { return c; }, [&](float v) { c = v; }, 1, 1)
             ->SetEase(Ease::Linear);
    w.Step(0.25);
    // Here a reaches 0.5 and its setter acts in the middle of the pass, with the turns of b and c
    // still to come.
    w.Step(0.25);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.25f);  // paused before its turn came
    EXPECT_FLOAT_EQ(c, 1);      // completed by the kill, not advanced after it
    EXPECT_FALSE(tc->IsActive());
    w.Step(0.25);
    EXPECT_FLOAT_EQ(b, 0.25f);
    tb->Play();
    // Fourth quarter: b moves on from 0.25 to 0.5, having lost the two frames it was paused, while
    // a reaches its end.
    w.Step(0.25);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FALSE(ta->IsActive());
}

TEST(Tweens, EveryFrameFiresUpdateAndFollowsTheCurveAcrossManyLoops) {
    // Frames that cross no loop boundary are the common ones; they must still fire OnUpdate, use
    // a custom curve and count loops exactly, for a loop shorter than a frame too.
    HeadlessWorld w;
    float value = 0, quick = 0;
    int updates = 0, steps = 0, quickSteps = 0;
    auto tween = w->tweens()
                     .To<float>([&] { return value; }, [&](float v) { value = v; }, 1, 0.3f)
                     ->SetEase([](float t) { return t * t * t; })
                     ->SetLoops(-1, LoopType::Yoyo)
                     ->OnUpdate([&] { ++updates; })
                     ->OnStepComplete([&] { ++steps; });
    // Five loops fit into one frame of 0.05 s, so a frame has to report five step completions; 60
    // frames make 300.
    w->tweens()
        .To<float>([&] { return quick; }, [&](float v) { quick = v; }, 1, 0.01f)
        ->SetLoops(-1)
        ->OnStepComplete([&] { ++quickSteps; });
    for (int frame = 1; frame <= 60; ++frame) {
        w.Step(0.05);
        // Multiplied out from the frame number, so the expected value does not share any drift in
        // the time the tween adds up.
        const double played = 0.05 * frame;
        // The small addition keeps a boundary from rounding into the loop before it: at frame 6
        // the quotient may fall just short of 1 but must count as loop 1.
        const int loop = static_cast<int>(std::floor(played / 0.3 + 1e-6));
        float f = static_cast<float>(played / 0.3 - loop);
        // Just after a boundary the fraction can be a hair off 0 or even negative, so it is set to
        // 0 before mirroring.
        if (f < 1e-5f) f = 0;
        // Odd loops run backwards. At frame 10, 0.5 s is 1.667 loops, so the fraction 0.667
        // becomes 0.333 and the curve gives 0.037.
        if (loop % 2 == 1) f = 1 - f;
        ASSERT_NEAR(value, f * f * f, 1e-4) << "frame " << frame;
        ASSERT_EQ(steps, loop) << "frame " << frame;
    }
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(quickSteps, 300);
    // Elapsed runs on across loops: 60 frames of 0.05 s, not the time within the current loop.
    EXPECT_NEAR(tween->Elapsed(), 3.0, 1e-6);
}

TEST(Tweens, FinishedTweensAreReleased) {
    HeadlessWorld w;
    float a = 0, b = 0, c = 0;
    // Weak pointers let the test see when a tween is freed without keeping it alive; no strong
    // pointer outlasts the statement here.
    std::weak_ptr<Tween> completes =
        w->tweens().To<float>([&] { return a; }, [&](float v) { a = v; }, 1, 0.1f);
    std::weak_ptr<Tween> killedBetweenFrames =
        w->tweens().To<float>([&] { return b; }, [&](float v) { b = v; }, 1, 1)->SetLoops(-1);
    std::weak_ptr<Tween> killedByAnother;
    killedByAnother =
        w->tweens().To<float>([&] { return c; }, [&](float v) { c = v; }, 1, 1)->SetLoops(-1);
    w->tweens()
        .To<float>([] { return 0.0f; },
                   [&](float) {
                       // Locks anew each time, because the tween is gone after the first kill.
                       // Holding a strong pointer in this setter would keep it alive and defeat
                       // the test.
                       if (auto t = killedByAnother.lock()) t->Kill();
                   },
                   1, 1)
        ->SetLoops(-1);
    w.Step(0.05);
    killedBetweenFrames.lock()->Kill();
    // Takes the first tween past its 0.1 s and gives the world further passes in which to drop the
    // killed ones.
    w.StepFrames(3, 0.05);
    EXPECT_TRUE(completes.expired());
    EXPECT_TRUE(killedBetweenFrames.expired());
    EXPECT_TRUE(killedByAnother.expired());
    EXPECT_EQ(w->tweens().ActiveCount(), 1u);
}

TEST(Tweens, TweensMadeDuringAFrameWaitForTheNextAndMayGoBeforeIt) {
    HeadlessWorld w;
    float early = 0, late = 0, brief = 0;
    auto linear = [&](float& target) {
        return w->tweens()
            .To<float>([&] { return target; }, [&](float v) { target = v; }, 1, 1)
            ->SetEase(Ease::Linear);
    };
    linear(early);  // between frames: plays in the next
    std::weak_ptr<Tween> gone;
    struct Maker : Behaviour<Maker> {
        std::function<void()> make;
        void Update() override {
            if (make) make();
            // Cleared after the call, so the tweens are made in the first frame only.
            make = nullptr;
        }
    };
    w.Spawn<Maker>("maker").make = [&] {
        linear(late);
        auto made = linear(brief);
        // The strong pointer is local to this lambda, so once it returns the weak one shows
        // whether the world still holds the tween.
        gone = made;
        made->Kill();  // made and killed before the pass
    };
    w.Step(0.25);
    EXPECT_FLOAT_EQ(early, 0.25f);
    EXPECT_EQ(late, 0);
    // Freed by the end of the same frame, although the tween never took part in a pass.
    EXPECT_TRUE(gone.expired());
    w.Step(0.25);
    EXPECT_FLOAT_EQ(early, 0.5f);
    EXPECT_FLOAT_EQ(late, 0.25f);
    EXPECT_EQ(brief, 0);
    EXPECT_EQ(w->tweens().ActiveCount(), 2u);
}

TEST(Tweens, ATweenKeptAfterItsWorldIsGoneCanStillBeReadAndReleased) {
    TweenPtr kept;
    std::vector<TweenPtr> churn;
    {
        HeadlessWorld w;
        GameObject& object = w->CreateObject("moving");
        kept = DOLocalMove(object.transform(), {1, 0, 0}, 1)->SetLoops(-1);
        // Far shorter than a frame, so these finish while churn still holds them; a finished tween
        // must stay valid for whoever keeps a pointer to it.
        for (int i = 0; i < 300; ++i) churn.push_back(DOScale(object.transform(), 2, 0.01f));
        w.StepFrames(3, 0.25);
        EXPECT_TRUE(kept->IsPlaying());
        churn.resize(100);  // the finished tweens' memory goes to the tweens made next
        std::vector<Transform*> movers;
        for (int i = 0; i < 200; ++i) {
            // Each new tween gets its own object, so a tween that picked up old state from reused
            // memory would show as one mover away from x = 1, a quarter of 4.
            movers.push_back(&w->CreateObject("mover").transform());
            churn.push_back(DOLocalMove(*movers.back(), {4, 0, 0}, 1)->SetEase(Ease::Linear));
        }
        w.Step(0.25);
        for (const Transform* mover : movers) EXPECT_FLOAT_EQ(mover->localPosition().x, 1);
    }
    // The target died with the world, and the tween has to answer this from what it holds itself,
    // without asking the world.
    EXPECT_FALSE(kept->TargetAlive());
    // The last pointers are let go after the world is gone, so freeing a tween must not depend on
    // the world either.
    kept.reset();
    churn.clear();
}

TEST(Tweens, RotationTurnsTheShortWayUnlessAsked) {
    HeadlessWorld w;
    Transform& t = w->CreateObject("t").transform();
    t.SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees forward through 0, so halfway is 0. Blending the
    // raw angles would pass through 180.
    DOLocalRotate(t, {0, 0, 10}, 1)->SetEase(Ease::Linear);
    w.Step(0.5);
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 0, 0)), 0, 0.05);
    w.Step(0.5);
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 0, 10)), 0, 0.05);

    // Here 360 is an amount to add, not an angle to reach; as a goal it would mean no turn at all.
    // From 10, a quarter of the way is 100, and the end is 10 again.
    DOLocalRotate(t, {0, 0, 360}, 1, RotateMode::WorldAxisAdd)->SetEase(Ease::Linear);
    w.Step(0.25);
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 0, 100)), 0, 0.05);
    w.Step(0.75);
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 0, 10)), 0, 0.05);
}

TEST(Sequences, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
    HeadlessWorld w;
    float a = 0, b = 0, c = 0;
    std::vector<std::string> calls;
    auto to = [&](float& target, float end, float duration) {
        return w->tweens()
            .To<float>([&] { return target; }, [&](float v) { target = v; }, end, duration)
            ->SetEase(Ease::Linear);
    };
    // Append puts a tween at the current end, Join beside the one last appended, and Insert at a
    // given time without moving what is there.
    auto seq = w->tweens().NewSequence();
    seq->Append(to(a, 1, 0.4f))  // a: 0 .. 0.4
        ->Join(to(b, 1, 0.2f))   // b: 0 .. 0.2
        ->AppendInterval(0.1f)   // idle to 0.5
        ->AppendCallback([&] { calls.push_back("half"); })
        ->Append(to(a, 3, 0.5f))                        // a again: 0.5 .. 1.0, from 1
        ->Insert(0.2f, to(c, 1, 0.2f)->SetDelay(0.1f))  // c: 0.3 .. 0.5
        ->InsertCallback(0.25f, [&] { calls.push_back("quarter"); });
    seq->SetEase(Ease::Linear)->OnComplete([&] { calls.push_back("done"); });
    // 0.4 + 0.1 + 0.5: the joined tween and the inserted one, which ends at 0.5, add nothing to
    // the length.
    EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);

    // At 0.6 the second tween of a is a fifth of the way from 1 to 3, which is 1.4. This holds
    // because it reads its start when its turn comes, not when it was made with a still 0.
    const std::vector<std::tuple<double, float, float, float, size_t>> expected = {
        {0.1, 0.25f, 0.5f, 0, 0}, {0.3, 0.75f, 1, 0, 1}, {0.4, 1, 1, 0.5f, 1},
        {0.6, 1.4f, 1, 1, 2},     {1.0, 3, 1, 1, 3},
    };
    double now = 0;
    for (auto [at, ea, eb, ec, callCount] : expected) {
        w.Step(at - now);
        now = at;
        EXPECT_NEAR(a, ea, 1e-5) << "a at " << at;
        EXPECT_NEAR(b, eb, 1e-5) << "b at " << at;
        EXPECT_NEAR(c, ec, 1e-5) << "c at " << at;
        EXPECT_EQ(calls.size(), callCount) << "callbacks at " << at;
    }
    // Callbacks run by their time and not by the order they were added: the quarter one was
    // inserted last and comes first.
    EXPECT_EQ(calls, (std::vector<std::string>{"quarter", "half", "done"}));
    EXPECT_FALSE(seq->IsActive());
}

TEST(Sequences, OneEaseOverTheWholeAndYoyoLoops) {
    HeadlessWorld w;
    float a = 0, b = 0;
    auto to = [&](float& target, float duration) {
        return w->tweens()
            .To<float>([&] { return target; }, [&](float v) { target = v; }, 1, duration)
            ->SetEase(Ease::Linear);
    };
    auto seq = w->tweens().NewSequence();
    seq->Append(to(a, 0.5f))->Append(to(b, 0.5f));
    // The ease bends the time of the whole sequence, and the children are linear so that no second
    // curve hides it.
    seq->SetEase(Ease::InOutCubic)->SetLoops(2, LoopType::Yoyo);
    w.Step(0.25);  // whole fraction 0.25 -> eased 0.0625 -> 0.0625 s into a
    EXPECT_NEAR(a, 0.125f, 1e-5);
    EXPECT_EQ(b, 0);
    w.Step(0.5);  // 0.75 -> eased 0.9375 -> b at 0.875
    EXPECT_NEAR(a, 1, 1e-5);
    EXPECT_NEAR(b, 0.875f, 1e-5);
    // 1.75 s in total is 0.75 into the backward loop. Playing in reverse, b has to be taken back
    // to its start before a begins to fall.
    w.Step(1.0);  // back in the second loop, at the mirror of fraction 0.25
    EXPECT_NEAR(a, 0.125f, 1e-5);
    EXPECT_NEAR(b, 0, 1e-5);
    w.Step(0.25);
    EXPECT_NEAR(a, 0, 1e-6);
    EXPECT_FALSE(seq->IsActive());
}

TEST(Sequences, ChildOnADestroyedObjectIsSkipped) {
    HeadlessWorld w;
    GameObject& gone = w->CreateObject("gone");
    float kept = 0;
    auto seq = w->tweens().NewSequence();
    seq->Append(DOLocalMove(gone.transform(), {1, 1, 1}, 0.5f))
        ->Join(w->tweens().To<float>([&] { return kept; }, [&](float v) { kept = v; }, 1, 0.5f));
    // Goes before the sequence has played, so its first child has no target from the start. The
    // joined child must still reach 1 instead of ending along with it.
    w->Destroy(gone);
    w.StepFrames(4, 0.2);
    EXPECT_EQ(kept, 1);
    EXPECT_FALSE(seq->IsActive());
}

TEST(Shakes, EndAtTheirOriginAndStayWithinStrength) {
    HeadlessWorld w(7);
    Transform& t = w->CreateObject("t").transform();
    t.SetLocalPosition({3, 4, 0});
    ShakeSettings settings;
    settings.strength = {0.5f, 0.5f, 0};
    settings.vibrato = 20;
    auto shake = DOShakePosition(t, 0.5f, settings);
    float farthest = 0;
    bool moved = false;
    // 30 frames of 0.02 s are 0.6 s, enough to see the 0.5 s shake through to its end and a little
    // beyond.
    for (int i = 0; i < 30; ++i) {
        w.Step(0.02);
        Vector3 offset = t.localPosition() - Vector3(3, 4, 0);
        farthest = std::max(farthest, offset.Magnitude());
        moved = moved || offset.Magnitude() > 0.05f;
    }
    EXPECT_TRUE(moved);
    // The strength limits each axis separately, so the farthest offset is the diagonal of 0.5 and
    // 0.5, about 0.707.
    EXPECT_LE(farthest, 0.5f * std::sqrt(2.0f) + 1e-4f);
    EXPECT_EQ(t.localPosition(), Vector3(3, 4, 0));
    // 20 shakes a second over 0.5 s give 10 offsets. The last is zero, which is what brings the
    // object back exactly to where it began.
    EXPECT_EQ(shake->offsets().size(), 10u);
    EXPECT_EQ(shake->offsets().back(), Vector3());

    // Fading: the last shakes are weaker than the first.
    EXPECT_LT(shake->offsets()[8].Magnitude(), shake->offsets()[0].Magnitude());

    // Snapping, rotation and scale shakes end at their origins too.
    t.SetLocalEulerAngles({0, 0, 30});
    settings.snapping = true;
    settings.strength = {3, 3, 3};
    DOShakeRotation(t, 0.3f, settings);
    DOShakeScale(t, 0.3f, settings);
    // 0.4 s in total, so both 0.3 s shakes are over when the origins are compared.
    w.StepFrames(20, 0.02);
    EXPECT_NEAR(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 0, 30)), 0, 1e-3);
    EXPECT_EQ(t.localScale(), Vector3::One());
}

TEST(Tweens, ARoutineWaitsForATweenOrASequence) {
    struct Waiter : Behaviour<Waiter> {};
    HeadlessWorld w;
    auto& waiter = w.Spawn<Waiter>("waiter");
    uint64_t doneAt = 0;
    // A coroutine made from a lambda reads its captures through the lambda object, so the lambda
    // is a named local that lives until the routine has finished, not a temporary.
    auto body = [&]() -> Routine {
        auto seq = waiter.world().tweens().NewSequence();
        seq->Append(DOLocalMove(waiter.transform(), {1, 0, 0}, 0.3f));
        co_await Wait(seq);
        co_await Wait(DOScale(waiter.transform(), 2, 0.2f));
        doneAt = waiter.world().time().frameCount();
    };
    waiter.StartRoutine(body());
    // Each wait ends in the frame after its tween completes; each new tween plays from the next.
    w.StepFrames(8, 0.1);
    // The move plays in frames 1 to 3 and its wait ends in frame 4, where the scale tween is made.
    // That one plays in frames 5 and 6, and its wait ends in frame 7.
    EXPECT_EQ(doneAt, 7u);
    EXPECT_EQ(waiter.transform().localScale(), Vector3(2, 2, 2));
}

}  // namespace
}  // namespace sparvo
