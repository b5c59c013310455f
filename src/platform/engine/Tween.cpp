/*
 * Moves a tween along its timeline, which is measured in seconds from the start of its delay and
 * covers every loop. Seek turns a position into a loop and a fraction, applies the eased value and
 * fires the callbacks; Complete and Kill build on it. Finishing only marks the tween as killed,
 * and its manager drops it from the list later. Setters return shared_from_this(), so a tween must
 * already be owned by a shared_ptr.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TweenManager.h"

namespace sparvo {

Tween::Tween(float duration)
    : perSecond_(PerSecond(duration)), duration_(duration > 0 ? duration : 0) {}

TweenPtr Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease;
    curve_ = CurveOf(ease);
    overshoot_ = overshootOrAmplitude;
    period_ = period;
    // A custom curve takes precedence over the named ease, so it has to be cleared for the new
    // ease to show.
    if (extras_) extras_->curve = nullptr;
    return shared_from_this();
}

TweenPtr Tween::SetEase(std::function<float(float)> curve) {
    extras().curve = std::move(curve);
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    // Positions include the delay, so changing it after the start would shift the loops already
    // played.
    if (!started_) {
        delay_ = seconds > 0 ? seconds : 0;
    }
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    if (!started_) {
        loops_ = loops == 0 ? 1 : loops;
        loopType_ = type;
    }
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return shared_from_this();
}

TweenPtr Tween::SetTarget(const Object& target) {
    // The manager counts tweens under both the target and its owner, so the old pair is uncounted
    // before the fields change and the new one counted after.
    if (listedIn_) listedIn_->Uncount(*this);
    target_ = &target;
    auto* component = dynamic_cast<const Component*>(&target);
    targetOwner_ = component ? &component->gameObject() : nullptr;
    targetToken_ = target.Token();
    if (listedIn_) listedIn_->Count(*this);
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    if (!started_) relative_ = relative;
    return shared_from_this();
}

TweenPtr Tween::OnStart(TweenCallback callback) {
    extras().onStart = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(TweenCallback callback) {
    extras().onUpdate = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnStepComplete(TweenCallback callback) {
    extras().onStepComplete = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(TweenCallback callback) {
    extras().onComplete = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnKill(TweenCallback callback) {
    extras().onKill = std::move(callback);
    return shared_from_this();
}

Tween::Extras& Tween::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

void Tween::Seek(double fullPosition) {
    if (killed_) return;
    if (!TargetAlive()) {
        killed_ = true;  // nothing is left to animate, and nothing to tell
        return;
    }
    const double span = TotalSpan();
    fullPosition_ = std::clamp(fullPosition, 0.0, span);
    // The position is kept even though nothing is shown, which is how the delay runs down.
    if (fullPosition_ < delay_ && !started_) return;
    if (!started_) {
        // Set before the callbacks, so a seek made from OnStart does not start the tween again.
        started_ = true;
        Startup();
        Fire(&Extras::onStart);
        if (killed_) return;
    }

    const bool atEnd = fullPosition_ + kBoundaryEpsilon >= span;
    int loop;
    float fraction;
    if (atEnd || duration_ <= 0) {
        // The end shows the last loop in full: with three loops that is index 2 at fraction 1,
        // where LoopAt would give index 3 at 0.
        loop = loops_ > 0 ? loops_ - 1 : 0;
        fraction = 1;
    } else {
        LoopAt(fullPosition_, loop, fraction);
    }

    Apply(EasedFraction(loop, fraction), loop);
    Fire(&Extras::onUpdate);

    const int passed = atEnd ? std::max(loops_, 1) : loop;
    // A long frame may cross several loops, and each one fires: going from loop 0 to loop 2 fires
    // twice.
    for (; completedLoops_ < passed && !killed_; ++completedLoops_) Fire(&Extras::onStepComplete);
    completedLoops_ = passed;
    if (atEnd && !complete_) {
        complete_ = true;
        Fire(&Extras::onComplete);
    } else if (!atEnd) {
        complete_ = false;
    }
}

void Tween::Complete() {
    if (killed_ || loops_ < 0) return;
    Seek(TotalSpan());
    // Inside a sequence the tween stays unkilled, since Seek ignores killed tweens and could not
    // move it again.
    if (!inSequence_) Finish();
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) Complete();
    Finish();
}

void Tween::Finish() {
    if (killed_) return;
    // Set before OnKill fires, so a Kill from that callback returns at once.
    killed_ = true;
    Fire(&Extras::onKill);
}

}  // namespace sparvo
