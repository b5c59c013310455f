#pragma once

#include <memory>

#include "platform/engine/ValueTween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace sparvo {

// Tweens of UI elements; each has the element's component as its target.
std::shared_ptr<ValueTween<Vector2>> DOAnchorPos(RectTransform& rect, Vector2 to, float duration);
std::shared_ptr<ValueTween<Vector2>> DOSizeDelta(RectTransform& rect, Vector2 to, float duration);
std::shared_ptr<ValueTween<float>> DOFade(CanvasGroup& group, float alpha, float duration);
std::shared_ptr<ValueTween<Color>> DOColor(Graphic& graphic, Color to, float duration);
std::shared_ptr<ValueTween<float>> DOFade(Graphic& graphic, float alpha, float duration);

}  // namespace sparvo
