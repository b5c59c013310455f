#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/painting/PaintingWorks.h"
#include "catalog/ItemData.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/ui/ListView.h"

namespace sparvo {

// The works tab's list: every template the player has started, the most recent first, kept under
// "HasColoringTemplates", and its grid over the recycling list view. It serves as its world's
// works list for the painting screen.
class WorksUI : public QoSingleMono<WorksUI>, public PaintingWorks {
public:
    static constexpr std::string_view kKey = "HasColoringTemplates";
    static constexpr double kBuildAfterSeconds = 1;

    Ref<ListView> listView;
    Ref<GameObject> noWorks;
    ItemList coloringItems;
    bool initGalleryComplete = false;
    int mItemCountPerRow = 2;
    int mListItemTotalCount = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

    // Builds the grid once.
    void InitWorksGallery();
    GameObject* OnGetItemByIndex(ListView& list, int index);
    ItemDataPtr GetItemDataByIndex(int index) const;
    static int RowCount(int count, int perRow) { return (count + perRow - 1) / perRow; }

    void AddWorkData(const ItemDataPtr& data);
    void ReduceWorkData(const ItemDataPtr& data);
    void RefreshWorkGallery() override;

    // As the painting screen asks.
    const ItemList* ColoringItems() const override { return &coloringItems; }
    void AddWorkData(const ItemData& item) override;
    void ReduceWorkData(const std::string& picName) override;
    void SaveColoringTemplate(const ItemList& itemDatas);
    void LoadColoringTemplate();
    ItemDataPtr FindWork(std::string_view picName) const;

    // The stored form: {"0": {"picName": …, "templateType": 0, "index": 3, "thumbnailpath": …,
    // "activeTime": …}, "1": …}. Nothing, and the reason, for a text that is not that form; a
    // record whose picName could not name a file is dropped with a logged warning.
    static std::string ListText(const ItemList& items);
    static std::optional<ItemList> ReadListText(std::string_view text, std::string* error);
};

}  // namespace sparvo
