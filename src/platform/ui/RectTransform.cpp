/*
 * Works out where a UI element lies, from its anchors, pivot and offsets up to pixels on the
 * screen. Resolve climbs the parents to a canvas, or to the first object whose parent has no
 * rectangle, and LayoutIn then places each level inside the one above. A layout keeps the unscaled
 * rectangle apart from the scale and origin gathered from the parents; CanvasRect joins them with
 * the element's own scale, and ScreenRect multiplies by the canvas's scale factor. Nothing is
 * cached, so each query walks the parents again and sees changed fields at once.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace sparvo {

Rect Rect::Intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Rectangles that don't meet give a zero size instead of a negative one: spans 0 to 10 and 20
    // to 30 give x 20, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

RectTransform& RectTransform::Place(Vector2 anchorMinimum, Vector2 anchorMaximum, Vector2 position,
                                    Vector2 size, Vector2 pivotPoint) {
    anchorMin = anchorMinimum;
    anchorMax = anchorMaximum;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
    return *this;
}

RectTransform& RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // With left 10 and right 30 in a parent 100 wide, the position is -10 and the size delta -40.
    // LayoutIn then gives a width of 60 starting at 10, which leaves 30 free on the right.
    anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
    sizeDelta = {-(left + right), -(bottom + top)};
    return *this;
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

RectTransform::Layout RectTransform::WholeCanvas(Vector2 canvasSize) {
    return {{0, 0, canvasSize.x, canvasSize.y}, {1, 1}, {0, 0}};
}

RectTransform::Layout RectTransform::Resolve() const {
    // A canvas's own rectangle is the whole canvas.
    if (Canvas* own = gameObject().GetComponent<Canvas>()) return WholeCanvas(own->canvasSize());
    // Only the direct parent counts: a parent object without a rectangle ends the climb, even if a
    // canvas lies further up.
    const RectTransform* p = parentRect();
    if (!p) return LayoutIn(nullptr, nullptr);
    const Layout parentLayout = p->Resolve();
    return LayoutIn(p, &parentLayout);
}

RectTransform::Layout RectTransform::LayoutIn(const RectTransform* p,
                                              const Layout* parentLayout) const {
    // Without a parent rectangle the element is laid out in this fixed one, unscaled.
    Rect parent{0, 0, 1080, 1920};
    Vector2 parentScale{1, 1};
    Vector2 parentOrigin{0, 0};
    if (p && parentLayout) {
        parent = parentLayout->rect;
        parentScale = parentLayout->scale;
        parentOrigin = parentLayout->origin;
        // The parent's own scale, about its pivot, applies to this one.
        const Vector3 ls = p->transform().localScale();
        const Vector2 pivotAt{parent.x + parent.width * p->pivot.x,
                              parent.y + parent.height * p->pivot.y};
        // The origin shifts so that the parent's pivot stays put under its scale. For a parent
        // from 0 to 200 with its pivot at 100 and scale 0.5, the origin becomes 50, so its edges
        // land on 50 and 150.
        parentOrigin = parentOrigin +
                       Vector2{pivotAt.x * parentScale.x, pivotAt.y * parentScale.y} -
                       Vector2{pivotAt.x * parentScale.x * ls.x, pivotAt.y * parentScale.y * ls.y};
        parentScale = {parentScale.x * ls.x, parentScale.y * ls.y};
    }
    const Vector2 anchorLo{parent.x + parent.width * anchorMin.x,
                           parent.y + parent.height * anchorMin.y};
    const Vector2 anchorHi{parent.x + parent.width * anchorMax.x,
                           parent.y + parent.height * anchorMax.y};
    const Vector2 span = anchorHi - anchorLo;
    // When both anchors coincide the span is zero and sizeDelta is the whole size; when they are
    // apart it is added to the span.
    const Vector2 sz = span + sizeDelta;
    // The position counts from the point at the pivot's fraction of the anchor span. In a parent
    // 1000 wide, anchors 0.5, position 20 and size 100 put a centred pivot at 520 and the left
    // edge at 470.
    const Vector2 pivotAt{anchorLo.x + span.x * pivot.x + anchoredPosition.x,
                          anchorLo.y + span.y * pivot.y + anchoredPosition.y};
    return {{pivotAt.x - sz.x * pivot.x, pivotAt.y - sz.y * pivot.y, sz.x, sz.y},
            parentScale,
            parentOrigin};
}

Vector2 RectTransform::size() const {
    const Rect r = Resolve().rect;
    return {r.width, r.height};
}

Rect RectTransform::CanvasRect() const {
    return CanvasRect(Resolve());
}

Rect RectTransform::CanvasRect(const Layout& layout) const {
    const Rect& r = layout.rect;
    const Vector2 scale = layout.scale, origin = layout.origin;
    const Vector3 ls = transform().localScale();
    const Vector2 pivotAt{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    // The element's own scale is applied first, about its pivot, and the parents' scale and origin
    // after it.
    Rect scaled{pivotAt.x - (pivotAt.x - r.x) * ls.x, pivotAt.y - (pivotAt.y - r.y) * ls.y,
                r.width * ls.x, r.height * ls.y};
    Rect out{origin.x + scaled.x * scale.x, origin.y + scaled.y * scale.y, scaled.width * scale.x,
             scaled.height * scale.y};
    // A negative scale mirrors the rectangle and makes its size negative. Moving the corner keeps
    // x and y the minimum: x 100 with width -100 becomes x 0 with width 100.
    if (out.width < 0) {
        out.x += out.width;
        out.width = -out.width;
    }
    if (out.height < 0) {
        out.y += out.height;
        out.height = -out.height;
    }
    return out;
}

Rect RectTransform::ScreenRect() const {
    const Canvas* c = canvas();
    return CanvasRect().Scaled(c ? c->scaleFactor() : 1);
}

void RectTransform::GetWorldCorners(Vector2 (&corners)[4]) const {
    const Rect r = ScreenRect();
    corners[0] = {r.x, r.y};
    corners[1] = {r.x, r.y + r.height};
    corners[2] = {r.x + r.width, r.y + r.height};
    corners[3] = {r.x + r.width, r.y};
}

}  // namespace sparvo
