/*
 * Fits a grid row and its cells to a narrow screen, once per row object, and leaves it untouched
 * on other screens.
 */
#include "menus/WorkListItem.h"

#include "menus/ListItem.h"
#include "menus/WorkItem.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sparvo {

void WorkListItem::Init(bool isNarrowScreen) {
    // Set on every screen, since the caller tests it before Init: a second narrow pass would
    // shrink the row again.
    initialised = true;
    if (!isNarrowScreen) return;
    if (auto* row = gameObject().GetComponent<RectTransform>())
        row->sizeDelta.y -= ListItem::kNarrowRowShrink;
    for (const Ref<WorkItem>& cell : workItems) {
        WorkItem* item = cell.Get();
        if (!item) continue;
        const float scale = ListItem::kNarrowCellScale;
        item->gameObject().transform().SetLocalScale({scale, scale, 1});
        if (auto* rect = item->gameObject().GetComponent<RectTransform>())
            rect->anchoredPosition = {
                rect->anchoredPosition.x + static_cast<float>(left) * ListItem::kNarrowCellShift,
                0};
        // Flips the direction of the shift: three cells move by +1, -1 and +1 times
        // kNarrowCellShift. Null cells take no turn.
        left = -left;
    }
}

void WorkListItem::RemapReferences(const CloneMap& map) {
    for (Ref<WorkItem>& item : workItems) map.Remap(item);
}

}  // namespace sparvo
