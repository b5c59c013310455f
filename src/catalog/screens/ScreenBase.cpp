/*
 * Switches a screen's visibility and input together through its canvas group; a null group is left
 * alone.
 */
#include "catalog/screens/ScreenBase.h"

#include "platform/ui/CanvasGroup.h"

namespace sparvo {

void ScreenBase::ShowGroup(CanvasGroup* group) {
    if (!group) return;
    group->alpha = 1;
    group->interactable = true;
    group->blocksRaycasts = true;
}

void ScreenBase::HideGroup(CanvasGroup* group) {
    if (!group) return;
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
}

}  // namespace sparvo
