#pragma once

#include "platform/ui/RectTransform.h"

namespace sparvo {

// A UI element's rectangle for one frame, worked out once from its parent's as its canvas walks
// down the tree.
struct UiPlacement {
    const RectTransform* rectTransform = nullptr;  // null when the element has none
    RectTransform::Layout layout;
    float canvasScale = 1;  // the scale factor of the canvas it is drawn in

    // Its size in its own units (before scaling).
    Vector2 size() const { return {layout.rect.width, layout.rect.height}; }
    Rect CanvasRect() const { return rectTransform->CanvasRect(layout); }
    Rect ScreenRect() const { return CanvasRect().Scaled(canvasScale); }
};

}  // namespace sparvo
