#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace sparvo {

namespace {
// Durations are floats and frame times doubles: positions this close to a boundary are on it.
constexpr double kBoundaryEpsilon = 1e-6;
}  // namespace

Tween::Tween(float duration) : duration_(duration > 0 ? duration : 0) {}

TweenPtr Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease;
    overshoot_ = overshootOrAmplitude;
    period_ = period;
    curve_ = nullptr;
    return shared_from_this();
}

TweenPtr Tween::SetEase(std::function<float(float)> curve) {
    curve_ = std::move(curve);
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    if (!started_) delay_ = seconds > 0 ? seconds : 0;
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
    target_ = &target;
    auto* component = dynamic_cast<const Component*>(&target);
    targetOwner_ = component ? &component->gameObject() : nullptr;
    targetToken_ = target.Token();
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    if (!started_) relative_ = relative;
    return shared_from_this();
}

TweenPtr Tween::OnStart(TweenCallback callback) {
    onStart_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(TweenCallback callback) {
    onUpdate_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnStepComplete(TweenCallback callback) {
    onStepComplete_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(TweenCallback callback) {
    onComplete_ = std::move(callback);
    return shared_from_this();
}
TweenPtr Tween::OnKill(TweenCallback callback) {
    onKill_ = std::move(callback);
    return shared_from_this();
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

double Tween::TotalSpan() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay_) + static_cast<double>(duration_) * loops_;
}

bool Tween::TargetAlive() const {
    return !targetToken_ || targetToken_->alive;
}

float Tween::EasedFraction(int loop, double local) const {
    float f = duration_ > 0 ? static_cast<float>(local / duration_) : 1.0f;
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) f = 1 - f;
    return curve_ ? curve_(f) : Evaluate(ease_, f, overshoot_, period_);
}

void Tween::Seek(double fullPosition) {
    if (killed_) return;
    if (!TargetAlive()) {
        killed_ = true;  // nothing is left to animate, and nothing to tell
        return;
    }
    const double span = TotalSpan();
    fullPosition_ = std::clamp(fullPosition, 0.0, span);
    if (fullPosition_ < delay_ && !started_) return;
    if (!started_) {
        started_ = true;
        Startup();
        Fire(onStart_);
        if (killed_) return;
    }

    const double played = std::max(0.0, fullPosition_ - delay_);
    const bool atEnd = fullPosition_ + kBoundaryEpsilon >= span;
    int loop;
    double local;
    if (atEnd || duration_ <= 0) {
        loop = loops_ > 0 ? loops_ - 1 : 0;
        local = duration_;
    } else {
        loop = static_cast<int>(std::floor(played / duration_ + kBoundaryEpsilon));
        local = std::max(0.0, played - loop * static_cast<double>(duration_));
    }

    Apply(EasedFraction(loop, local), loop);
    Fire(onUpdate_);

    const int passed = atEnd ? std::max(loops_, 1) : loop;
    for (; completedLoops_ < passed && !killed_; ++completedLoops_) Fire(onStepComplete_);
    completedLoops_ = passed;
    if (atEnd && !complete_) {
        complete_ = true;
        Fire(onComplete_);
    } else if (!atEnd) {
        complete_ = false;
    }
}

void Tween::Complete() {
    if (killed_ || loops_ < 0) return;
    Seek(TotalSpan());
    if (!inSequence_) Finish();
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) Complete();
    Finish();
}

void Tween::Finish() {
    if (killed_) return;
    killed_ = true;
    Fire(onKill_);
}

}  // namespace sparvo
