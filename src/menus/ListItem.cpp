/*
 * Adapts a grid row and its cells to a narrow screen, changing their sizes and positions in place.
 */
#include "menus/ListItem.h"

#include "menus/Item.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sparvo {

// Call once for each row object: the shrink and the shifts are added to the current values, so a
// second call would apply them again.
void ListItem::Init(bool isNarrowScreen) {
    initialised = true;
    if (!isNarrowScreen) return;
    if (auto* row = gameObject().GetComponent<RectTransform>())
        row->sizeDelta.y -= kNarrowRowShrink;
    for (const Ref<Item>& cell : items) {
        Item* item = cell.Get();
        if (!item) continue;
        item->gameObject().transform().SetLocalScale({kNarrowCellScale, kNarrowCellScale, 1});
        if (auto* rect = item->gameObject().GetComponent<RectTransform>())
            rect->anchoredPosition = {
                rect->anchoredPosition.x + static_cast<float>(left) * kNarrowCellShift, 0};
        // Starting from 1, neighbours move by +40 and -40; an empty slot takes no turn.
        left = -left;
    }
}

void ListItem::RemapReferences(const CloneMap& map) {
    for (Ref<Item>& item : items) map.Remap(item);
}

}  // namespace sparvo
