/*
 * Moves a content rectangle behind a viewport by changing its anchored position. While a drag
 * lasts, OnDrag sets the position from the pointer and LateUpdate only measures the speed; after
 * the release LateUpdate uses that speed to glide and pulls the content back to its edge. Drags,
 * glides and SetNormalizedPosition all go through SetContentPosition, which raises the change
 * event.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"

namespace sparvo {

namespace {
// Pulling past an edge moves the content less and less.
float Rubber(float overshoot, float viewSize) {
    // The result grows ever more slowly towards viewSize: in a view of 1000, a pull of 100 shows
    // as about 52 and a pull of 1000 as about 355.
    return (1 - 1 / (std::fabs(overshoot) * 0.55f / std::max(viewSize, 1.0f) + 1)) * viewSize *
           (overshoot < 0 ? -1 : 1);
}
}  // namespace

float ScrollRect::CanvasScale() const {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    return canvas ? canvas->scaleFactor() : 1;
}

Vector2 ScrollRect::ScrollRange() const {
    const RectTransform* c = content.Get();
    const RectTransform* v =
        viewport.Get() ? viewport.Get() : gameObject().GetComponent<RectTransform>();
    if (!c || !v) return {};
    const Vector2 cs = c->size(), vs = v->size();
    // Content smaller than the viewport has no range, so any move away from 0 counts as overshoot.
    return {std::max(0.0f, cs.x - vs.x), std::max(0.0f, cs.y - vs.y)};
}

// The content's anchored position runs from 0 (its start edge at the viewport's) to the range:
// to the left for horizontal content, upwards for vertical content whose top is pinned.
Vector2 ScrollRect::Overshoot(Vector2 p) const {
    const Vector2 range = ScrollRange();
    auto beyond = [](float v, float lo, float hi) {
        return v < lo ? v - lo : v > hi ? v - hi : 0.0f;
    };
    // With a vertical range of 500, a y of 520 gives 20 and a y of -30 gives -30. A switched-off
    // axis reports none.
    return {horizontal ? beyond(p.x, -range.x, 0) : 0, vertical ? beyond(p.y, 0, range.y) : 0};
}

Vector2 ScrollRect::normalizedPosition() const {
    const Vector2 range = ScrollRange();
    const RectTransform* c = content.Get();
    if (!c) return {};
    const Vector2 p = c->anchoredPosition;
    // Vertical runs the other way round: with a range of 500, y 0 is 1 and y 125 is 0.75.
    // Overshoot is clamped away, and an axis without range reads as its start, 0 or 1.
    return {range.x > 0 ? std::clamp(-p.x / range.x, 0.0f, 1.0f) : 0,
            range.y > 0 ? std::clamp(1 - p.y / range.y, 0.0f, 1.0f) : 1};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 range = ScrollRange();
    Vector2 p = c->anchoredPosition;
    if (horizontal) p.x = -std::clamp(n.x, 0.0f, 1.0f) * range.x;
    if (vertical) p.y = (1 - std::clamp(n.y, 0.0f, 1.0f)) * range.y;
    // Without this an earlier glide would carry the content away from the position just set.
    velocity_ = {};
    SetContentPosition(p);
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c || c->anchoredPosition == p) return;
    c->anchoredPosition = p;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    velocity_ = {};
    dragStartContent_ = content->anchoredPosition;
    dragStartPointer_ = e.position;
    // The speed is measured from here, so movement before the drag doesn't count.
    lastPosition_ = dragStartContent_;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!dragging_ || !c) return;
    // Counted from the start of the drag rather than added up per event, so the rubber band's
    // shortening never feeds into the next step. The division turns pixels into canvas units.
    const Vector2 moved = (e.position - dragStartPointer_) / CanvasScale();
    Vector2 p = dragStartContent_ + Vector2{horizontal ? moved.x : 0, vertical ? moved.y : 0};
    const Vector2 over = Overshoot(p);
    if (elastic) {
        const Vector2 view =
            viewport.Get() ? viewport->size() : gameObject().GetComponent<RectTransform>()->size();
        // Taking the overshoot off gives the edge itself; the softened pull is then added to it.
        p = p - over +
            Vector2{over.x ? Rubber(over.x, view.x) : 0, over.y ? Rubber(over.y, view.y) : 0};
    } else {
        p = p - over;
    }
    SetContentPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, as LateUpdate glides on with it.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = world().time().unscaledDeltaTime();
    // The speed below divides by dt.
    if (dt <= 0) return;
    Vector2 p = c->anchoredPosition;
    if (dragging_) {
        // The speed the finger gives, smoothed.
        const Vector2 speed = (p - lastPosition_) / dt;
        // Moves part of the way to the new speed, 20% for a dt of 0.02, so one jerky frame doesn't
        // decide the glide.
        velocity_ = velocity_ + (speed - velocity_) * std::min(1.0f, dt * 10);
        lastPosition_ = p;
        return;
    }
    const Vector2 over = Overshoot(p);
    for (int axis = 0; axis < 2; ++axis) {
        float& v = axis == 0 ? velocity_.x : velocity_.y;
        float& pos = axis == 0 ? p.x : p.y;
        const float o = axis == 0 ? over.x : over.y;
        if (o != 0 && elastic) {
            // Spring back towards the edge, critically damped over `elasticity` seconds.
            const float k = std::min(1.0f, dt / std::max(elasticity, 0.001f));
            pos -= o * k;
            v = 0;
            // Shrinking by a share would never quite reach the edge, so a remainder under half a
            // unit is dropped at once.
            if (std::fabs(o * (1 - k)) < 0.5f) pos -= o * (1 - k);
        } else if (inertia && v != 0) {
            // The power of dt makes the slowdown independent of the frame rate: at 0.135, a speed
            // of 1000 falls to about 367 in half a second.
            v *= std::pow(decelerationRate, dt);
            if (std::fabs(v) < 1) v = 0;
            pos += v * dt;
        } else {
            v = 0;
        }
    }
    if (!elastic) p = p - Overshoot(p);
    lastPosition_ = p;
    SetContentPosition(p);
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
}

}  // namespace sparvo
