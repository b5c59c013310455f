#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalog/ItemData.h"
#include "catalog/QoSingleMono.h"

namespace sparvo {

// The works tab's list: every template the player has started, the most recent first, kept under
// "HasColoringTemplates". The grid that shows it comes with the works screen.
class WorksUI : public QoSingleMono<WorksUI> {
public:
    static constexpr std::string_view kKey = "HasColoringTemplates";

    ItemList coloringItems;
    int mListItemTotalCount = 0;

    void Awake() override;

    void AddWorkData(const ItemDataPtr& data);
    void ReduceWorkData(const ItemDataPtr& data);
    void RefreshWorkGallery();
    void SaveColoringTemplate(const ItemList& itemDatas);
    void LoadColoringTemplate();
    ItemDataPtr FindWork(std::string_view picName) const;

    // The stored form: {"0": {"picName": …, "templateType": 0, "index": 3, "thumbnailpath": …,
    // "activeTime": …}, "1": …}. Nothing, and the reason, for a text that is not that form.
    static std::string ListText(const ItemList& items);
    static std::optional<ItemList> ReadListText(std::string_view text, std::string* error);
};

}  // namespace sparvo
