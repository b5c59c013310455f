/*
 * Starts tweens in the renderer's world that read and write its color through a getter and a
 * setter.
 */
#include "platform/render/RenderTweens.h"

#include "platform/engine/TweenManager.h"
#include "platform/engine/World.h"

namespace sparvo {

std::shared_ptr<ValueTween<Color>> DOColor(SpriteRenderer& renderer, Color to, float duration) {
    auto* r = &renderer;
    return renderer.world().tweens().To<Color>(
        [r] { return r->color; }, [r](Color c) { r->color = c; }, to, duration, &renderer);
}

// Only alpha is written, so red, green and blue may change meanwhile.
std::shared_ptr<ValueTween<float>> DOFade(SpriteRenderer& renderer, float alpha, float duration) {
    auto* r = &renderer;
    return renderer.world().tweens().To<float>(
        [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, alpha, duration, &renderer);
}

}  // namespace sparvo
