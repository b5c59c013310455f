#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

namespace sparvo {

class UIPainter;
struct UiPlacement;

// A UI element that draws in its rectangle and, when it is a raycast target, catches the pointer.
class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Draws at its placement this frame, with the alpha of the canvas groups above it.
    virtual void Paint(UIPainter& painter, const UiPlacement& at, float groupAlpha) = 0;
    // Whether a screen point falls on it.
    virtual bool Hit(Vector2 screen) const;
};

}  // namespace sparvo
