#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/RenderRegistry.h"
#include "platform/ui/RectTransform.h"

namespace sparvo {

class Graphic;
class UIPainter;

// The root of a UI drawn over the cameras in screen space. Its units are reference pixels: the
// reference resolution is scaled to the screen, matching width and height by `matchWidthOrHeight`
// (0 width, 1 height), and drawn in hierarchy order, children over parents.
class Canvas : public Behaviour<Canvas>, public ScreenOverlay {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    float scaleFactor() const;
    Vector2 canvasSize() const;  // the screen in canvas units

    // The top-most graphic that catches the pointer at a screen point, or null.
    Graphic* Raycast(Vector2 screen) const;

    int overlayOrder() const override { return sortingOrder; }
    void DrawOverlay(ScreenPass& pass) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsRoot() const;
};

}  // namespace sparvo
