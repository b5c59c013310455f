/*
 * Turns a pointer's place along the slider into a value and shows that value through the anchors
 * of the fill and handle. Pointer input and both setters end in Set, which limits the value,
 * stores it, updates the visuals and only then tells listeners.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"

namespace sparvo {

float Slider::normalizedValue() const {
    // An empty or reversed range reads as 0 and avoids a division by zero.
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs its bounds in order, even when minValue is above maxValue.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, so changed limits or rectangles show up.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    const float f = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0, fill->anchorMin.y};
        fill->anchorMax = {f, fill->anchorMax.y};
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {f, handle->anchorMin.y};
        handle->anchorMax = {f, handle->anchorMax.y};
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt || !IsInteractable()) return;
    const Rect r = rt->ScreenRect();
    const float f = r.width > 0 ? std::clamp((screen.x - r.x) / r.width, 0.0f, 1.0f) : 0;
    // Halfway along a range from 10 to 20 gives 15.
    SetValue(minValue + (maxValue - minValue) * f);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnBeginDrag(PointerEventData& e) {
    SetFromPointer(e.position);
}
void Slider::OnDrag(PointerEventData& e) {
    SetFromPointer(e.position);
}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(fillRect);
    map.Remap(handleRect);
}

}  // namespace sparvo
