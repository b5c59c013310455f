/*
 * Moves one element over the center of another by way of canvas coordinates, and does nothing if
 * either has no RectTransform.
 */
#include "board/painting/UiPlacement.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sparvo {

void UiPlacement::PlaceOver(GameObject& element, const GameObject& target) {
    RectTransform* rect = element.GetComponent<RectTransform>();
    const RectTransform* over = target.GetComponent<RectTransform>();
    if (!rect || !over) return;
    const RectTransform* parent = rect->parentRect();
    const Rect area = parent ? parent->CanvasRect() : Rect{};
    rect->anchorMin = rect->anchorMax = {0, 0};
    // With the center at (500, 300) and the parent's lower corner at (100, 50) the offset is (400,
    // 250), measured from that corner because both anchors are zero.
    rect->anchoredPosition = over->CanvasRect().center() - area.min();
}

}  // namespace sparvo
