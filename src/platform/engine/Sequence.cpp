/*
 * Keeps tweens and callbacks sorted by start time on one timeline and plays them as a single
 * tween. The building methods place items and stretch timelineEnd_, which also sets the sequence's
 * own duration. Apply turns progress into a time on that line, and SeekChildren moves the children
 * to their local positions and fires the callbacks passed. lastTime_ and lastLoop_ carry the
 * playhead from one Apply to the next.
 */
#include "platform/engine/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace sparvo {

SequencePtr Sequence::Append(const TweenPtr& tween) {
    return Insert(static_cast<float>(timelineEnd_), tween);
}

SequencePtr Sequence::Join(const TweenPtr& tween) {
    return Insert(static_cast<float>(lastStart_), tween);
}

SequencePtr Sequence::Insert(float atTime, const TweenPtr& tween) {
    auto self = std::static_pointer_cast<Sequence>(shared_from_this());
    if (!tween || tween.get() == this || tween->inSequence_ || tween->killed_) {
        Log::Warning("a tween that is killed or already placed cannot join a sequence");
        return self;
    }
    if (tween->loops_ < 0) {
        Log::Warning("a tween that loops forever plays once inside a sequence");
        tween->loops_ = 1;
    }
    tween->inSequence_ = true;
    // Callbacks leave lastStart_ alone, so Join lines up with the last tween even after an
    // AppendCallback. With tweens of 2 s and 1 s appended, the second starts at 2, and so does one
    // joined to it.
    lastStart_ = std::max(0.0f, atTime);
    Add(Item{lastStart_, tween, nullptr});
    return self;
}

SequencePtr Sequence::AppendInterval(float seconds) {
    timelineEnd_ += std::max(0.0f, seconds);
    SetDurationInternal(static_cast<float>(timelineEnd_));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::PrependInterval(float seconds) {
    const double shift = std::max(0.0f, seconds);
    // An equal shift keeps the items sorted, so none needs reinserting.
    for (Item& item : items_) item.start += shift;
    lastStart_ += shift;
    timelineEnd_ += shift;
    SetDurationInternal(static_cast<float>(timelineEnd_));
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::AppendCallback(TweenCallback callback) {
    return InsertCallback(static_cast<float>(timelineEnd_), std::move(callback));
}

SequencePtr Sequence::InsertCallback(float atTime, TweenCallback callback) {
    Add(Item{std::max(0.0f, atTime), nullptr, std::move(callback)});
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

double Sequence::Span(const Tween& tween) {
    return tween.TotalSpan();
}

void Sequence::Add(Item item) {
    const double end = item.start + (item.tween ? Span(*item.tween) : 0.0);
    // Items stay in timeline order; items at the same time keep the order they were added in.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](double start, const Item& other) { return start < other.start; });
    items_.insert(at, std::move(item));
    timelineEnd_ = std::max(timelineEnd_, end);
    SetDurationInternal(static_cast<float>(timelineEnd_));
}

void Sequence::Apply(float t, int loop) {
    if (loop != lastLoop_) {
        // A restarting loop first takes the children back to their start, and lastTime_ at -1 lets
        // callbacks at time 0 fire again. Yoyo turns around where it is, so it skips this.
        if (lastLoop_ >= 0 && loopType() != LoopType::Yoyo) Rewind();
        lastLoop_ = loop;
    }
    const double time = static_cast<double>(t) * timelineEnd_;
    SeekChildren(time, time >= lastTime_);
    lastTime_ = time;
}

void Sequence::Rewind() {
    SeekChildren(0, false);
    lastTime_ = -1;
}

void Sequence::SeekChildren(double time, bool forward) {
    auto visit = [&](Item& item) {
        if (!item.tween) {
            // Covers the times after lastTime_ up to and including the new one: going from 1 to 2,
            // a callback at 2 fires now and not again in the next step.
            if (forward && item.start > lastTime_ && item.start <= time && item.callback)
                item.callback();
            return;
        }
        Tween& child = *item.tween;
        if (child.killed_) return;
        // A child starting at 2 with a span of 3 is at 2 when time is 4, and at 3 from time 5 on,
        // where the next check skips it.
        const double local = std::clamp(time - item.start, 0.0, Span(child));
        if (local == item.lastPosition) return;
        if (!child.started_ && time < item.start) return;  // not reached yet
        child.Seek(local);
        item.lastPosition = local;
    };
    // Going forward the later items win where they animate the same value; going back, the earlier.
    if (forward) {
        for (size_t i = 0; i < items_.size(); ++i) visit(items_[i]);
    } else {
        for (size_t i = items_.size(); i-- > 0;) visit(items_[i]);
    }
}

}  // namespace sparvo
