/*
 * Both pointer clicks and clicks from code pass the same check.
 */
#include "platform/ui/Button.h"

namespace sparvo {

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

}  // namespace sparvo
