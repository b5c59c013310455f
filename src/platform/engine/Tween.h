#pragma once

#include <cstdint>
#include <functional>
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

enum class LoopType { Restart, Yoyo, Incremental };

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
    bool TargetAlive() const;

protected:
    explicit Tween(float duration);

    // Called once, when the tween first starts playing: capture start values here.
    virtual void Startup() {}
    // Shows the state at eased fraction `t` (which may leave [0, 1] for Back and Elastic) of the
    // loop with index `loop`.
    virtual void Apply(float t, int loop) = 0;

    void SetDefaultEase(Ease ease) { ease_ = ease; }
    bool relative() const { return relative_; }
    LoopType loopType() const { return loopType_; }
    void SetDurationInternal(float duration) { duration_ = duration; }

private:
    friend class TweenManager;
    friend class Sequence;

    // Moves to a position measured from the start of the delay, firing the callbacks passed.
    void Seek(double fullPosition);
    float EasedFraction(int loop, double local) const;
    double TotalSpan() const;  // delay plus every loop; infinite for endless loops
    void Finish();
    static void Fire(const TweenCallback& callback) {
        if (callback) callback();
    }

    float duration_;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    float overshoot_ = -1;
    float period_ = -1;
    std::function<float(float)> curve_;
    bool ignoreTimeScale_ = false;
    bool relative_ = false;

    const Object* target_ = nullptr;
    // The game object a component target sits on, so killing by object needs no cast.
    const Object* targetOwner_ = nullptr;
    std::shared_ptr<LifeToken> targetToken_;

    TweenCallback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

    double fullPosition_ = 0;
    int completedLoops_ = 0;
    uint64_t createdFrame_ = 0;
    bool started_ = false;
    bool complete_ = false;
    bool paused_ = false;
    bool killed_ = false;
    bool inSequence_ = false;
};

// A routine waits for a tween or a sequence to complete or be killed: co_await Wait(tween).
inline auto Wait(const TweenPtr& tween) {
    return routine_detail::UntilAwaiter(
        [t = tween] { return !t || !t->IsActive() || t->IsComplete(); });
}

}  // namespace sparvo
