/*
 * Supplies the gallery's records by index from a list that Init fills once. Init must run before
 * the count or a record is asked for; until then the list is empty.
 */
#include "menus/MyDataSourceManager.h"

#include "catalog/SplashDownload.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/storage/Resources.h"

namespace sparvo {

void MyDataSourceManager::Awake() {
    // The base Awake is skipped for a second instance, and the flag makes Init do nothing should
    // it still be called on the object being destroyed.
    if (MyDataSourceManager* first = Instance(); first && first != this) {
        duplicate_ = true;
        world().Destroy(gameObject());
        return;
    }
    QoSingleMono<MyDataSourceManager>::Awake();
}

void MyDataSourceManager::Init() {
    if (duplicate_ || initialised_) return;
    // Set before loading, so a failed load is logged once and not tried again; the list then stays
    // empty.
    initialised_ = true;
    if (const SplashDownload* loader = SplashDownload::Instance()) itemDatabase = loader->lastItems;
    if (itemDatabase.buildinItems.empty()) {
        const Resources shipped(resourcesFolder);
        std::string error;
        if (auto list = SplashDownload::ReadBuiltInList(&shipped, &error)) {
            itemDatabase.buildinItems = std::move(*list);
        } else {
            Log::Error("the gallery has no catalog: ", error);
        }
    }
    items = itemDatabase.buildinItems;
}

ItemDataPtr MyDataSourceManager::GetItemDataByIndex(int index) const {
    if (index < 0 || index >= TotalItemCount()) return nullptr;
    return items[static_cast<size_t>(index)];
}

}  // namespace sparvo
