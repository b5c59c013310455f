#pragma once

#include <set>

#include "platform/engine/QoSingleMono.h"
#include "platform/ui/ListView.h"

namespace sparvo {

class GameObject;

// The template grid's row factory over the recycling list view: the banner row first, then rows
// of two cells on a phone and three on a tablet, each cell given the catalog record at its place.
class ListViewManager : public QoSingleMono<ListViewManager> {
public:
    Ref<ListView> listView;
    int mItemCountPerRow = 2;
    int mListItemTotalCount = 0;

    void Start() override;
    GameObject* OnGetItemByIndex(ListView& list, int index);
    // Asks again for every row on screen, so that every cell reads its state again.
    void RefreshItems();
    void RemapReferences(const CloneMap& map) override;

    // Rows for a catalog of `count`: the banner and ceil(count / perRow).
    static int RowCount(int count, int perRow);

private:
    GameObject* BannerRow(ListView& list);
    std::set<const GameObject*> usedRows_;
};

}  // namespace sparvo
