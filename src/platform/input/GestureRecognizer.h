#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/input/PointerSink.h"

namespace sparvo {

enum class GestureState { Possible, Began, Executing, Ended, Failed };

class GestureRecognizer;
using GestureCallback = std::function<void(GestureRecognizer&)>;

// Turns the touches on the board into one kind of gesture and reports its phases (began,
// executing, ended) to its callback, with the focus point (pixels from the bottom left) and the
// focus's move since the last report. Registered with the world's GestureDispatcher.
class GestureRecognizer {
public:
    virtual ~GestureRecognizer() = default;

    GestureCallback callback;
    bool enabled = true;

    GestureState state() const { return state_; }
    Vector2 focus() const { return focus_; }
    float FocusX() const { return focus_.x; }
    float FocusY() const { return focus_.y; }
    float DeltaX() const { return delta_.x; }
    float DeltaY() const { return delta_.y; }

    // This one may not begin until the other has failed.
    void RequireGestureRecognizerToFail(GestureRecognizer& other) { mustFail_.push_back(&other); }
    // Both may execute at the same time (either side may say so).
    void AllowSimultaneousExecution(GestureRecognizer& other) { simultaneous_.push_back(&other); }
    void AllowSimultaneousExecutionWithAllGestures() { simultaneousWithAll_ = true; }
    bool MaySimultaneouslyRun(const GestureRecognizer& other) const;

    // Back to Possible; a running gesture ends first.
    void Reset();

    // From the dispatcher: the touches it holds changed (moved, added or lifted).
    virtual void TouchesChanged(const std::vector<Pointer>& touches, double now) = 0;
    // From the dispatcher: time passed with no touch change.
    virtual void Tick(const std::vector<Pointer>& /*touches*/, double /*now*/) {}
    // From the dispatcher, after every recognizer saw a change or a tick: a last look, for
    // gestures that were waiting for another to fail.
    virtual void Settle(const std::vector<Pointer>& /*touches*/) {}
    bool IsRunning() const {
        return state_ == GestureState::Began || state_ == GestureState::Executing;
    }

protected:
    // Begins if no failure requirement or running gesture forbids it; reports Began.
    bool TryBegin(Vector2 focus);
    void Execute(Vector2 focus);
    void End(Vector2 focus);
    void Fail();
    bool WaitingForOthersToFail() const;
    static Vector2 Centroid(const std::vector<Pointer>& touches);

    std::vector<GestureRecognizer*>* peers_ = nullptr;  // every recognizer of the dispatcher

private:
    friend class GestureDispatcher;
    void Report(GestureState state, Vector2 focus);

    GestureState state_ = GestureState::Possible;
    Vector2 focus_;
    Vector2 delta_;
    std::vector<GestureRecognizer*> mustFail_;
    std::vector<GestureRecognizer*> simultaneous_;
    bool simultaneousWithAll_ = false;
};

// Exactly one touch, beginning as soon as it is down (once the gestures it waits for failed),
// reporting every move, ending when it is lifted.
class PressGestureRecognizer : public GestureRecognizer {
public:
    void TouchesChanged(const std::vector<Pointer>& touches, double now) override;
    void Settle(const std::vector<Pointer>& touches) override;

private:
    int touchId_ = -1;  // the lone touch this press follows or waits to begin with
    Vector2 lastPosition_;
};

// Two or more touches moving together; the focus is their centre.
class PanGestureRecognizer : public GestureRecognizer {
public:
    int minimumNumberOfTouches = 2;
    float thresholdPixels = 4;
    void TouchesChanged(const std::vector<Pointer>& touches, double now) override;

private:
    Vector2 start_;
    bool tracking_ = false;
};

// Two touches moving apart or together: ScaleMultiplier() is the change of their distance since
// the last report (1 = none). A lone touch that moves, is held or is lifted makes it fail, which
// lets gestures that wait for it begin.
class PinchGestureRecognizer : public GestureRecognizer {
public:
    float thresholdPixels = 4;
    float lonePressMoveToFail = 6;      // pixels
    double lonePressTimeToFail = 0.08;  // seconds
    float ScaleMultiplier() const { return scale_; }

    void TouchesChanged(const std::vector<Pointer>& touches, double now) override;
    void Tick(const std::vector<Pointer>& touches, double now) override;
    // The mouse wheel: one whole pinch at once.
    void Inject(Vector2 focus, float scaleMultiplier);

private:
    static float Spread(const std::vector<Pointer>& touches);
    float scale_ = 1;
    float startSpread_ = 0;
    float lastSpread_ = 0;
    bool tracking_ = false;
};

}  // namespace sparvo
