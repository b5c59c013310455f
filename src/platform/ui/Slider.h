#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace sparvo {

// A value between a minimum and a maximum, set by pressing or dragging along it (left to right).
// The fill rectangle's right anchor and the handle's anchors follow the value.
class Slider : public Behaviour<Slider, Selectable>, public IDragHandler, public IBeginDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    float normalizedValue() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Set(float value, bool notify);
    void SetFromPointer(Vector2 screen);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace sparvo
