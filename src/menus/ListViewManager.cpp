/*
 * Feeds the scrolling grid: the list asks for a row by index, and the row is taken from the list's
 * stock and filled with records from the data source. Row 0 is the banner and templates start at
 * row 1. The item count and the cells per row are fixed in Start, before the list is initialised,
 * because the row callback computes positions from them.
 */
#include "menus/ListViewManager.h"

#include "catalog/screens/Banner.h"
#include "menus/Item.h"
#include "menus/ListItem.h"
#include "menus/MyDataSourceManager.h"
#include "menus/ScreenShape.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace sparvo {

// Rounds up and adds one for the banner: 5 items at 2 per row give 3 + 1 = 4 rows, and no items
// still give 1.
int ListViewManager::RowCount(int count, int perRow) {
    return (count + perRow - 1) / perRow + 1;
}

void ListViewManager::Start() {
    MyDataSourceManager* source = MyDataSourceManager::Instance();
    if (source) source->Init();
    mItemCountPerRow = ScreenShape::IsPad(world()) ? 3 : 2;
    mListItemTotalCount = source ? source->TotalItemCount() : 0;
    if (ListView* list = listView.Get()) {
        Ref<ListViewManager> self(this);
        list->Init(RowCount(mListItemTotalCount, mItemCountPerRow),
                   [self](ListView& l, int index) -> GameObject* {
                       ListViewManager* manager = self.Get();
                       return manager ? manager->OnGetItemByIndex(l, index) : nullptr;
                   });
    }
}

GameObject* ListViewManager::BannerRow(ListView& list) {
    GameObject* row = list.NewListItem("Banner");
    // The list may hand back a row used before; only the first sight of it goes on to the banner's
    // set-up.
    if (!row || !usedRows_.insert(row).second) return row;
    auto* rect = row->GetComponent<RectTransform>();
    Banner* banner = row->GetComponent<Banner>();
    if (banner) banner->SetBanner();
    const Image* image = banner ? banner->banner.Get() : nullptr;
    const Sprite* picture = image && image->sprite ? image->sprite.get() : nullptr;
    if (rect && picture && picture->width > 0 && picture->height > 0)
        rect->sizeDelta.y = rect->size().x / (picture->width / picture->height);
    return row;
}

GameObject* ListViewManager::OnGetItemByIndex(ListView& list, int index) {
    if (index < 0) return nullptr;
    if (index == 0) return BannerRow(list);
    GameObject* row = list.NewListItem(ScreenShape::IsPad(world()) ? "ListItemPad" : "ListItem");
    ListItem* cells = row ? row->GetComponent<ListItem>() : nullptr;
    if (!cells) return nullptr;
    // Init adds to sizes and positions, so a reused row must not go through it again.
    if (usedRows_.insert(row).second) cells->Init(ScreenShape::IsNarrowScreen(world()));
    const MyDataSourceManager* source = MyDataSourceManager::Instance();
    for (int slot = 0; slot < static_cast<int>(cells->items.size()); ++slot) {
        Item* cell = cells->items[static_cast<size_t>(slot)].Get();
        if (!cell) continue;
        // The banner's row is taken off first: row 3 at 2 per row starts at position 4.
        const int position = (index - 1) * mItemCountPerRow + slot;
        ItemDataPtr record = slot < mItemCountPerRow && position < mListItemTotalCount && source
                                 ? source->GetItemDataByIndex(position)
                                 : nullptr;
        // Cells past the last item or beyond the per-row count are hidden. With 5 items at 2 per
        // row, the second cell of row 3 would be position 5 and goes dark; reuse for a fuller row
        // shows it again.
        cell->gameObject().SetActive(record != nullptr);
        if (record) cell->SetItem(std::move(record), position);
    }
    return row;
}

// Does not count the items again; the totals from Start stay in use.
void ListViewManager::RefreshItems() {
    if (ListView* list = listView.Get()) list->RefreshAllShownItems();
}

void ListViewManager::RemapReferences(const CloneMap& map) {
    map.Remap(listView);
}

}  // namespace sparvo
