/*
 * Each function starts a tween on the component's own world, giving it a getter and a setter for
 * one field and the component as target. The lambdas hold a plain pointer, so a tween must not run
 * on after its component is destroyed.
 */
#include "platform/ui/UiTweens.h"

#include "platform/engine/TweenManager.h"
#include "platform/engine/World.h"

namespace sparvo {

std::shared_ptr<ValueTween<Vector2>> DOAnchorPos(RectTransform& rect, Vector2 to, float duration) {
    auto* r = &rect;
    return rect.world().tweens().To<Vector2>([r] { return r->anchoredPosition; },
                                             [r](Vector2 p) { r->anchoredPosition = p; }, to,
                                             duration, &rect);
}

std::shared_ptr<ValueTween<Vector2>> DOSizeDelta(RectTransform& rect, Vector2 to, float duration) {
    auto* r = &rect;
    return rect.world().tweens().To<Vector2>(
        [r] { return r->sizeDelta; }, [r](Vector2 s) { r->sizeDelta = s; }, to, duration, &rect);
}

std::shared_ptr<ValueTween<float>> DOFade(CanvasGroup& group, float alpha, float duration) {
    auto* g = &group;
    return group.world().tweens().To<float>(
        [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration, &group);
}

std::shared_ptr<ValueTween<Color>> DOColor(Graphic& graphic, Color to, float duration) {
    auto* g = &graphic;
    return graphic.world().tweens().To<Color>(
        [g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration, &graphic);
}

// Only the alpha is read and written, so red, green and blue stay free for other code to change
// meanwhile. A DOColor on the same graphic writes alpha too, and the two would compete.
std::shared_ptr<ValueTween<float>> DOFade(Graphic& graphic, float alpha, float duration) {
    auto* g = &graphic;
    return graphic.world().tweens().To<float>(
        [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration, &graphic);
}

}  // namespace sparvo
