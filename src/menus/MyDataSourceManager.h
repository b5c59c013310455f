#pragma once

#include <filesystem>

#include "catalog/ItemData.h"
#include "catalog/ItemDatabase.h"
#include "platform/engine/QoSingleMono.h"

namespace sparvo {

// The template grid's data: the catalog the start-up loader kept when it ran, else the built-in
// list. Only the first one lives; a second destroys its own object.
class MyDataSourceManager : public QoSingleMono<MyDataSourceManager> {
public:
    ItemList items;
    ItemDatabase itemDatabase;
    // The shipped files, for the built-in list.
    std::filesystem::path resourcesFolder;

    void Awake() override;
    void Init();
    int TotalItemCount() const { return static_cast<int>(items.size()); }
    // The record at index; null outside the list.
    ItemDataPtr GetItemDataByIndex(int index) const;

private:
    bool duplicate_ = false;
    bool initialised_ = false;
};

}  // namespace sparvo
