#pragma once

#include <memory>

#include "platform/engine/ValueTween.h"
#include "platform/render/SpriteRenderer.h"

namespace sparvo {

// Tweens of a sprite renderer's tint; each has the renderer as its target.
std::shared_ptr<ValueTween<Color>> DOColor(SpriteRenderer& renderer, Color to, float duration);
std::shared_ptr<ValueTween<float>> DOFade(SpriteRenderer& renderer, float alpha, float duration);

}  // namespace sparvo
