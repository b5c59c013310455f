/*
 * Turns lists of touches into press, pan and pinch gestures. The base class owns the state
 * changes: subclasses go through TryBegin, Execute and End, which report to the callback, and Fail
 * releases recognizers waiting on this one. TryBegin arbitrates between peers, so the first to run
 * holds back others not allowed beside it. A refused start is not remembered; subclasses try again
 * on later touches or in Settle.
 */
#include "platform/input/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace sparvo {

bool GestureRecognizer::MaySimultaneouslyRun(const GestureRecognizer& other) const {
    auto names = [](const GestureRecognizer& a, const GestureRecognizer& b) {
        return a.simultaneousWithAll_ || std::find(a.simultaneous_.begin(), a.simultaneous_.end(),
                                                   &b) != a.simultaneous_.end();
    };
    // It is enough that one of the two names the other.
    return names(*this, other) || names(other, *this);
}

bool GestureRecognizer::WaitingForOthersToFail() const {
    return std::any_of(mustFail_.begin(), mustFail_.end(), [](const GestureRecognizer* g) {
        // Being idle is not enough: an enabled recognizer blocks until it has failed, while a
        // disabled one does not block.
        return g->enabled && g->state_ != GestureState::Failed;
    });
}

Vector2 GestureRecognizer::Centroid(const std::vector<Pointer>& touches) {
    Vector2 sum;
    for (const Pointer& p : touches) sum += p.position;
    return touches.empty() ? sum : sum / static_cast<float>(touches.size());
}

void GestureRecognizer::Report(GestureState state, Vector2 focus) {
    // The focus left from an earlier gesture must not count as movement. Began at (10, 10) and
    // then executing at (14, 10) gives a delta of (4, 0).
    delta_ = state == GestureState::Began ? Vector2{} : focus - focus_;
    focus_ = focus;
    state_ = state;
    if (callback) callback(*this);
}

bool GestureRecognizer::TryBegin(Vector2 focus) {
    if (!enabled || IsRunning() || WaitingForOthersToFail()) return false;
    if (peers_) {
        for (GestureRecognizer* other : *peers_) {
            if (other != this && other->IsRunning() && !MaySimultaneouslyRun(*other)) return false;
        }
    }
    Report(GestureState::Began, focus);
    return true;
}

void GestureRecognizer::Execute(Vector2 focus) {
    if (IsRunning()) Report(GestureState::Executing, focus);
}

void GestureRecognizer::End(Vector2 focus) {
    if (!IsRunning()) return;
    Report(GestureState::Ended, focus);
    // Set after the callback, which still sees Ended. The recognizer can then begin again during
    // the same touches.
    state_ = GestureState::Possible;
}

void GestureRecognizer::Fail() {
    // A running gesture is ended first, so its callback gets a closing report; the failure itself
    // is not reported.
    if (IsRunning()) End(focus_);
    state_ = GestureState::Failed;
}

void GestureRecognizer::Reset() {
    if (IsRunning()) End(focus_);
    state_ = GestureState::Possible;
}

// Press ---------------------------------------------------------------------------------------

void PressGestureRecognizer::TouchesChanged(const std::vector<Pointer>& touches, double) {
    if (touches.size() == 1) {
        const Pointer& p = touches.front();
        if (touchId_ == -1) touchId_ = p.id;
        // After a second finger the id is -2, which matches no touch, so the finger left over
        // cannot start a press.
        if (p.id != touchId_) return;
        lastPosition_ = p.position;
        if (IsRunning()) {
            Execute(p.position);
        } else {
            TryBegin(p.position);
        }
        return;
    }
    if (IsRunning()) {
        End(lastPosition_);
        // With no touches left, -1 stops Settle from reporting the finished press again as a tap.
        touchId_ = touches.empty() ? -1 : -2;
    }
    if (touches.size() > 1) touchId_ = -2;  // a second finger: no press until all are lifted
}

void PressGestureRecognizer::Settle(const std::vector<Pointer>& touches) {
    // Second attempt for a press that TouchesChanged could not begin, for instance because a pinch
    // had not failed yet.
    if (touches.size() == 1 && !IsRunning() && touchId_ == touches.front().id) {
        TryBegin(touches.front().position);
    } else if (touches.empty()) {
        // A lone touch lifted before what this press waited for had failed: a tap.
        if (touchId_ >= 0 && !IsRunning() && TryBegin(lastPosition_)) End(lastPosition_);
        touchId_ = -1;
    }
}

// Pan -----------------------------------------------------------------------------------------

void PanGestureRecognizer::TouchesChanged(const std::vector<Pointer>& touches, double) {
    if (static_cast<int>(touches.size()) < minimumNumberOfTouches) {
        if (IsRunning()) End(focus());
        tracking_ = false;
        return;
    }
    const Vector2 c = Centroid(touches);
    if (IsRunning()) {
        Execute(c);
        return;
    }
    if (!tracking_) {
        tracking_ = true;
        start_ = c;
        return;
    }
    // Begins at the starting point and then moves to c, so the distance used up by the threshold
    // is not lost: with a threshold of 10, a move of 12 arrives as a delta of 12. If the start is
    // refused, start_ stays and the next change tries again.
    if ((c - start_).Magnitude() >= thresholdPixels && TryBegin(start_)) Execute(c);
}

// Pinch ---------------------------------------------------------------------------------------

float PinchGestureRecognizer::Spread(const std::vector<Pointer>& touches) {
    // The mean distance from the centre: two fingers 200 pixels apart give 100.
    const Vector2 c = Centroid(touches);
    float sum = 0;
    for (const Pointer& p : touches) sum += (p.position - c).Magnitude();
    return touches.empty() ? 0 : sum / static_cast<float>(touches.size());
}

void PinchGestureRecognizer::TouchesChanged(const std::vector<Pointer>& touches, double now) {
    if (touches.size() < 2) {
        if (IsRunning()) {
            // The closing report must not apply the last scale step a second time.
            scale_ = 1;
            End(focus());
        }
        tracking_ = false;
        if (touches.empty()) {
            Fail();  // a lone touch lifted: it was no pinch
            return;
        }
        const Pointer& p = touches.front();
        // A lone finger that travels is no pinch; failing lets recognizers waiting for that go
        // ahead.
        if ((p.position - p.pressPosition).Magnitude() >= lonePressMoveToFail) Fail();
        Tick(touches, now);
        return;
    }
    if (state() == GestureState::Failed) Reset();  // a second finger came: a pinch may start
    const float spread = Spread(touches);
    const Vector2 c = Centroid(touches);
    if (!tracking_) {
        tracking_ = true;
        // The first sight of two fingers just sets the baseline.
        startSpread_ = lastSpread_ = spread;
        return;
    }
    if (!IsRunning()) {
        if (std::fabs(spread - startSpread_) < thresholdPixels) return;
        // The first step then covers the whole change since the baseline, including the part below
        // the threshold.
        lastSpread_ = startSpread_;
        if (!TryBegin(c)) return;
    }
    // Each scale is relative to the previous report, so the callback multiplies them: spreads of
    // 100, 110 and 121 give 1.1 and 1.1, together 1.21. A zero spread would divide by zero.
    scale_ = lastSpread_ > 0 ? spread / lastSpread_ : 1;
    lastSpread_ = spread;
    Execute(c);
}

void PinchGestureRecognizer::Tick(const std::vector<Pointer>& touches, double now) {
    // A finger held still sends no moves, so the frame's Tick is what fails the pinch after the
    // time limit.
    if (touches.size() == 1 && state() == GestureState::Possible &&
        now - touches.front().pressTime >= lonePressTimeToFail) {
        Fail();
    }
}

void PinchGestureRecognizer::Inject(Vector2 focus, float scaleMultiplier) {
    // A pinch already under way with real fingers is left alone.
    if (!enabled || IsRunning()) return;
    scale_ = 1;
    if (!TryBegin(focus)) return;
    // One call makes a complete gesture: Began and Ended carry scale 1, and the multiplier appears
    // once, in between.
    scale_ = scaleMultiplier;
    Execute(focus);
    scale_ = 1;
    End(focus);
}

}  // namespace sparvo
