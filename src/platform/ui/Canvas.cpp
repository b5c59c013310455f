#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIPainter.h"

namespace sparvo {

namespace {

void PaintTree(Transform& t, UIPainter& painter, float alpha) {
    GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) return;
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        if (g->enabled()) alpha *= g->alpha;
    }
    if (alpha <= 0) return;
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (g->enabled()) g->Paint(painter, alpha);
    }
    RectMask2D* mask = object.GetComponent<RectMask2D>();
    const RectTransform* rt = object.GetComponent<RectTransform>();
    const bool clips = mask && mask->enabled() && rt;
    if (clips) painter.PushClip(rt->ScreenRect());
    for (Transform* child : std::vector<Transform*>(t.children()))
        PaintTree(*child, painter, alpha);
    if (clips) painter.PopClip();
}

void HitTree(Transform& t, Vector2 screen, bool blocks, bool insideClip, Graphic*& top) {
    GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) return;
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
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
    if (mask && mask->enabled() && rt && !rt->ScreenRect().Contains(screen)) insideClip = false;
    for (Transform* child : t.children()) HitTree(*child, screen, blocks, insideClip, top);
}

}  // namespace

float Canvas::scaleFactor() const {
    const Display& display = const_cast<World&>(world()).Service<Display>();
    const float logW = std::log2(static_cast<float>(display.width) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(display.height) / referenceResolution.y);
    return std::pow(2.0f, logW + (logH - logW) * matchWidthOrHeight);
}

Vector2 Canvas::canvasSize() const {
    const Display& display = const_cast<World&>(world()).Service<Display>();
    const float s = scaleFactor();
    return {static_cast<float>(display.width) / s, static_cast<float>(display.height) / s};
}

bool Canvas::IsRoot() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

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
    PaintTree(transform(), painter, 1);
}

Graphic* Canvas::Raycast(Vector2 screen) const {
    if (!IsRoot()) return nullptr;
    Graphic* top = nullptr;
    HitTree(const_cast<Transform&>(transform()), screen, true, true, top);
    return top;
}

}  // namespace sparvo
