#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace sparvo {

class Canvas;

// An axis-aligned rectangle: min corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Rect Intersect(const Rect& o) const;
    Rect Scaled(float s) const { return {x * s, y * s, width * s, height * s}; }
    bool operator==(const Rect&) const = default;
};

// The placement of a UI element inside its parent's rectangle: anchors (fractions of the parent),
// a pivot (fraction of itself), the pivot's offset from the anchors and the size beyond the
// anchors' span. The object's local scale scales it about its pivot. Canvas units are the
// canvas's reference pixels, from its bottom left.
class RectTransform : public Behaviour<RectTransform> {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    // Where it sits before its own scale: its rectangle, and the scale and offset its parents
    // apply, in canvas units.
    struct Layout {
        Rect rect;
        Vector2 scale{1, 1};
        Vector2 origin{};
    };

    // Anchors, pivot, position and size in one go.
    RectTransform& Place(Vector2 anchorMinimum, Vector2 anchorMaximum, Vector2 position,
                         Vector2 size, Vector2 pivotPoint = {0.5f, 0.5f});
    // Fills the parent, with insets (left, bottom, right, top).
    RectTransform& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Its size in its own units (before scaling).
    Vector2 size() const;
    // Its rectangle in canvas units, scales of it and its parents applied.
    Rect CanvasRect() const;
    // The four corners on the screen, pixels from the bottom left: BL, TL, TR, BR.
    void GetWorldCorners(Vector2 (&corners)[4]) const;
    Rect ScreenRect() const;
    Vector2 ScreenCenter() const { return ScreenRect().center(); }

    Canvas* canvas() const;
    RectTransform* parentRect() const;

    // Its layout inside its parent's, from the parent's layout; a null parent when the parent
    // has no rectangle.
    Layout LayoutIn(const RectTransform* parent, const Layout* parentLayout) const;
    // The layout of a canvas's own rectangle: the whole canvas.
    static Layout WholeCanvas(Vector2 canvasSize);
    // Its rectangle in canvas units, its own scale applied to a layout of it.
    Rect CanvasRect(const Layout& layout) const;

private:
    // Its layout, worked out from the canvas down.
    Layout Resolve() const;
};

}  // namespace sparvo
