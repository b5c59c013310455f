#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace sparvo {

// Content larger than its viewport, dragged by the pointer, gliding on after a release and
// springing back when pulled past an edge. Positions are the content's anchored position.
class ScrollRect : public Behaviour<ScrollRect>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rectangle when none
    bool horizontal = false;
    bool vertical = true;
    bool elastic = true;
    float elasticity = 0.1f;  // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    Event<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }
    // 0 at the bottom or left end, 1 at the top or right end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    // How far the content may move: its size beyond the viewport's, in canvas units.
    Vector2 ScrollRange() const;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    Vector2 Overshoot(Vector2 position) const;  // beyond the allowed range, per axis
    void SetContentPosition(Vector2 position);
    float CanvasScale() const;
    Vector2 dragStartContent_;
    Vector2 dragStartPointer_;
    Vector2 velocity_;
    Vector2 lastPosition_;
    bool dragging_ = false;
};

}  // namespace sparvo
