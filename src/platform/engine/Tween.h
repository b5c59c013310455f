#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "platform/engine/Ease.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace sparvo {

class Tween;
class Sequence;
class TweenManager;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;
using TweenCallback = std::function<void()>;

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// An animation of some value over time, advanced by its world's tween manager after the
// routines of each frame. Settings chain: DOMove(t, p, 1)->SetEase(Ease::OutBack)->SetDelay(0.2f).
//
// A tween plays from the frame after it was created, captures its start value when it first
// starts (after its delay), and is killed when it completes, when KillTweens names its target,
// or when its target is destroyed. A killed tween does nothing more and is dropped.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenPtr SetEase(Ease ease, float overshootOrAmplitude = -1, float period = -1);
    TweenPtr SetEase(std::function<float(float)> curve);
    TweenPtr SetDelay(float seconds);
    // loops < 0 repeats forever (not inside a sequence).
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // Plays in real time, unaffected by the time scale.
    TweenPtr SetUpdate(bool ignoreTimeScale);
    TweenPtr SetTarget(const Object& target);
    // The end value is an offset from the start value.
    TweenPtr SetRelative(bool relative = true);

    TweenPtr OnStart(TweenCallback callback);
    TweenPtr OnUpdate(TweenCallback callback);
    TweenPtr OnStepComplete(TweenCallback callback);
    TweenPtr OnComplete(TweenCallback callback);
    TweenPtr OnKill(TweenCallback callback);

    // With complete, jumps to the end first (OnComplete runs).
    void Kill(bool complete = false);
    // Jumps to the end and finishes; nothing for a tween that loops forever.
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    void TogglePause() { paused_ = !paused_; }

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsInSequence() const { return inSequence_; }
    float Duration(bool includeLoops = true) const;
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    int CompletedLoops() const { return completedLoops_; }
    // Seconds played since the delay ended.
    double Elapsed() const { return fullPosition_ > delay_ ? fullPosition_ - delay_ : 0; }
    const Object* target() const { return target_; }
    // False once the target is gone.
    bool TargetAlive() const { return !targetToken_ || targetToken_->alive; }

protected:
    explicit Tween(float duration);

    // Called once, when the tween first starts playing: capture start values here.
    virtual void Startup() {}
    // Shows the state at eased fraction `t` (which may leave [0, 1] for Back and Elastic) of the
    // loop with index `loop`.
    virtual void Apply(float t, int loop) = 0;

    void SetDefaultEase(Ease ease) {
        ease_ = ease;
        curve_ = CurveOf(ease);
    }
    bool relative() const { return relative_; }
    LoopType loopType() const { return loopType_; }
    void SetDurationInternal(float duration) {
        duration_ = duration;
        perSecond_ = PerSecond(duration);
    }

private:
    friend class TweenManager;
    friend class Sequence;

    // Durations are floats and frame times doubles: positions this close to a boundary are on it.
    static constexpr double kBoundaryEpsilon = 1e-6;

    // Moves to a position measured from the start of the delay, firing the callbacks passed.
    void Seek(double fullPosition);
    // The frame of a started tween that stays inside the loop it is in and short of the end:
    // shows it and returns true; otherwise does nothing and returns false. The target's life is
    // looked at when asked for, or when no one tells the tween's manager of the target's end.
    bool SeekWithinLoop(double fullPosition, bool checkTarget);
    // The loop a position falls in and the fraction of it played; a boundary starts a loop.
    void LoopAt(double fullPosition, int& loop, float& fraction) const;
    // The curve's value at fraction f of loop number `loop`.
    float EasedFraction(int loop, float f) const;
    static double PerSecond(float duration) { return duration > 0 ? 1.0 / duration : 0; }
    // The delay plus every loop; infinite for endless loops.
    double TotalSpan() const {
        return loops_ < 0 ? std::numeric_limits<double>::infinity()
                          : static_cast<double>(delay_) + static_cast<double>(duration_) * loops_;
    }
    void Finish();

    // What a tween rarely has: a custom curve and callbacks, made when first set.
    struct Extras {
        std::function<float(float)> curve;
        TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;
    };
    Extras& extras();
    void Fire(TweenCallback Extras::*callback) {
        if (!extras_) return;
        const TweenCallback& fire = (*extras_).*callback;
        if (fire) fire();
    }

    // Read by every frame's pass: kept together, ahead of what the pass does not read, so that a
    // tween's state and a value tween's writer and ends share its first three cache lines.
    double fullPosition_ = 0;
    double perSecond_;  // loops per second played: the frame multiplies rather than divides
    EaseCurve curve_ = CurveOf(Ease::OutQuad);
    std::shared_ptr<LifeToken> targetToken_;
    const Object* target_ = nullptr;
    std::unique_ptr<Extras> extras_;
    float duration_;
    float delay_ = 0;
    int loops_ = 1;
    int completedLoops_ = 0;
    float overshoot_ = -1;
    float period_ = -1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool started_ : 1 = false;
    bool complete_ : 1 = false;
    bool paused_ : 1 = false;
    bool killed_ : 1 = false;
    bool inSequence_ : 1 = false;
    bool ignoreTimeScale_ : 1 = false;
    bool relative_ : 1 = false;
    // The target lives in the world of the manager listing the tween, which hears of its end.
    bool targetWatched_ : 1 = false;

    // The game object a component target sits on, so killing by object needs no cast.
    const Object* targetOwner_ = nullptr;
    // The manager whose list holds the tween: it counts the tweens aiming at each object.
    TweenManager* listedIn_ = nullptr;
};

inline void Tween::LoopAt(double fullPosition, int& loop, float& fraction) const {
    const double loopsPlayed = std::max(0.0, fullPosition - delay_) * perSecond_;
    // Never negative, so truncating floors.
    loop = static_cast<int>(loopsPlayed + kBoundaryEpsilon);
    fraction = static_cast<float>(std::max(0.0, loopsPlayed - loop));
}

inline float Tween::EasedFraction(int loop, float f) const {
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) f = 1 - f;
    if (extras_ && extras_->curve) return extras_->curve(f);
    return curve_(f, overshoot_, period_);
}

// Every frame of a tween but its first, the ends of its loops and its end; inline, as it runs for
// every playing tween every frame.
inline bool Tween::SeekWithinLoop(double fullPosition, bool checkTarget) {
    if (killed_ || !started_ || duration_ <= 0 || fullPosition < 0) return false;
    if (fullPosition + kBoundaryEpsilon >= TotalSpan()) return false;
    if ((checkTarget || !targetWatched_) && !TargetAlive()) return false;
    int loop;
    float fraction;
    LoopAt(fullPosition, loop, fraction);
    if (loop != completedLoops_) return false;
    // What the general seek does when it neither starts, nor ends a loop, nor ends.
    fullPosition_ = fullPosition;
    Apply(EasedFraction(loop, fraction), loop);
    Fire(&Extras::onUpdate);
    completedLoops_ = loop;
    complete_ = false;
    return true;
}

// A routine waits for a tween or a sequence to complete or be killed: co_await Wait(tween).
inline auto Wait(const TweenPtr& tween) {
    return routine_detail::UntilAwaiter(
        [t = tween] { return !t || !t->IsActive() || t->IsComplete(); });
}

}  // namespace sparvo
