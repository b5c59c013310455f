/*
 * Paints a tree of interface objects and finds the graphic under a screen point. Both start at a
 * root canvas and walk the hierarchy in the same order, parents before children and earlier
 * siblings before later ones, so what is painted last is also what is hit first. Alpha, placement,
 * clipping and blocking pass down as arguments of the recursion. A change to the order or the
 * clipping in one walk has to be made in the other.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/UiPlacement.h"

namespace sparvo {

namespace {

// The alpha the enabled canvas groups on an object leave. Most objects have none, so the list of
// them is only made for those that do.
float GroupAlpha(const GameObject& object, float alpha) {
    // Groups on one object multiply: two at 0.5 turn an incoming alpha of 1 into 0.25.
    if (!object.GetComponent<CanvasGroup>()) return alpha;
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        if (g->enabled()) alpha *= g->alpha;
    }
    return alpha;
}

// Where an object sits this frame, from where its parent sits (null for the root canvas).
UiPlacement PlacementOf(const GameObject& object, const UiPlacement* parent) {
    UiPlacement at;
    at.rectTransform = object.GetComponent<RectTransform>();
    // A canvas starts a fresh layout over its whole size, whatever its parent's rectangle is.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        at.canvasScale = canvas->scaleFactor();
        at.layout = RectTransform::WholeCanvas(canvas->canvasSize());
        return at;
    }
    if (parent) at.canvasScale = parent->canvasScale;
    // Without a rectangle the layout stays at its initial value, and the children are laid out as
    // having no parent rectangle. The canvas scale still passes through.
    if (!at.rectTransform) return at;
    const bool parentHasRect = parent && parent->rectTransform;
    at.layout = at.rectTransform->LayoutIn(parentHasRect ? parent->rectTransform : nullptr,
                                           parentHasRect ? &parent->layout : nullptr);
    return at;
}

// Paints an object and its children, top-down: each rectangle is worked out once, from its
// parent's.
void PaintTree(const Transform& t, const UiPlacement* parent, UIPainter& painter, float alpha) {
    const GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) return;
    alpha = GroupAlpha(object, alpha);
    // Alpha only multiplies on the way down, so an invisible group ends its whole subtree here.
    if (alpha <= 0) return;
    const UiPlacement at = PlacementOf(object, parent);
    if (object.GetComponent<Graphic>()) {
        for (Graphic* g : object.GetComponents<Graphic>()) {
            if (g->enabled()) g->Paint(painter, at, alpha);
        }
    }
    const RectMask2D* mask = object.GetComponent<RectMask2D>();
    const bool clips = mask && mask->enabled() && at.rectTransform;
    // The clip is pushed after the object's own graphics, so a mask cuts its children and not
    // itself. The push and the pop share one condition and must stay paired, or later siblings
    // would be clipped as well.
    if (clips) painter.PushClip(at.ScreenRect());
    // Painting changes no hierarchy, so the children are walked in place.
    const std::vector<Transform*>& children = t.children();
    for (size_t i = 0; i < children.size(); ++i) PaintTree(*children[i], &at, painter, alpha);
    if (clips) painter.PopClip();
}

// Leaves in top the last graphic hit in painting order, which is the one in front. The flags are
// passed by value, so what one branch switches off does not affect its siblings.
void HitTree(Transform& t, Vector2 screen, bool blocks, bool insideClip, Graphic*& top) {
    GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) return;
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        // Once a group turns blocking off, a group deeper down cannot turn it on again.
        if (g->enabled()) blocks = blocks && g->blocksRaycasts;
    }
    if (!blocks) return;
    if (insideClip) {
        for (Graphic* g : object.GetComponents<Graphic>()) {
            if (g->enabled() && g->raycastTarget && g->Hit(screen)) top = g;
        }
    }
    RectMask2D* mask = object.GetComponent<RectMask2D>();
    const RectTransform* rt = object.GetComponent<RectTransform>();
    // Tested after the object's own graphics, as in painting: a point outside the mask can still
    // hit the masking object but nothing below it.
    if (mask && mask->enabled() && rt && !rt->ScreenRect().Contains(screen)) insideClip = false;
    for (Transform* child : t.children()) HitTree(*child, screen, blocks, insideClip, top);
}

}  // namespace

// Blends the width and height ratios in logarithms, which gives a weighted geometric mean. With
// ratios 2 and 8 and a match of 0.5, the logs 1 and 3 blend to 2, so the scale is 4; a match of 0
// gives 2 and a match of 1 gives 8.
float Canvas::scaleFactor() const {
    const Display& display = const_cast<World&>(world()).Service<Display>();
    const float logW = std::log2(static_cast<float>(display.width) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(display.height) / referenceResolution.y);
    return std::pow(2.0f, logW + (logH - logW) * matchWidthOrHeight);
}

// The display measured in canvas units: 1080 pixels at scale 2 are 540 units.
Vector2 Canvas::canvasSize() const {
    const Display& display = const_cast<World&>(world()).Service<Display>();
    const float s = scaleFactor();
    return {static_cast<float>(display.width) / s, static_cast<float>(display.height) / s};
}

// Any canvas further up counts, not only one on the direct parent.
bool Canvas::IsRoot() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

// Nested canvases register too; DrawOverlay and Raycast turn them away. OnDisable must undo both
// registrations.
void Canvas::OnEnable() {
    world().Service<RenderRegistry>().Add(*this);
    world().Service<EventSystem>().Add(*this);
}

void Canvas::OnDisable() {
    world().Service<RenderRegistry>().Remove(*this);
    world().Service<EventSystem>().Remove(*this);
}

void Canvas::DrawOverlay(ScreenPass& pass) {
    if (!IsRoot()) return;  // drawn with the canvas it sits in
    UIPainter painter(pass);
    PaintTree(transform(), nullptr, painter, 1);
}

Graphic* Canvas::Raycast(Vector2 screen) const {
    // The root's own walk already reaches the graphics of a nested canvas.
    if (!IsRoot()) return nullptr;
    Graphic* top = nullptr;
    HitTree(const_cast<Transform&>(transform()), screen, true, true, top);
    return top;
}

}  // namespace sparvo
