#pragma once

#include <vector>

#include "platform/engine/Tween.h"

namespace sparvo {

// Tweens and callbacks laid out on one timeline that plays, eases and loops as a whole.
// A tween placed in a sequence is driven by it alone.
class Sequence : public Tween {
public:
    Sequence() : Tween(0) {}

    // At the end of the timeline.
    SequencePtr Append(const TweenPtr& tween);
    // At the start of the tween added last.
    SequencePtr Join(const TweenPtr& tween);
    // At a time from the start.
    SequencePtr Insert(float atTime, const TweenPtr& tween);
    SequencePtr AppendInterval(float seconds);
    // Moves everything later by the interval.
    SequencePtr PrependInterval(float seconds);
    SequencePtr AppendCallback(TweenCallback callback);
    SequencePtr InsertCallback(float atTime, TweenCallback callback);

    size_t size() const { return items_.size(); }

protected:
    void Apply(float t, int loop) override;

private:
    struct Item {
        double start;
        TweenPtr tween;  // or, when null, a callback
        TweenCallback callback;
        double lastPosition = -1;
    };

    void Add(Item item);
    static double Span(const Tween& tween);
    void SeekChildren(double time, bool forward);
    void Rewind();

    std::vector<Item> items_;
    double timelineEnd_ = 0;
    double lastStart_ = 0;
    double lastTime_ = -1;
    int lastLoop_ = -1;
};

}  // namespace sparvo
