/*
 * Fills one grid cell with what the list manager hands it and passes taps back to that manager.
 * The manager sets `manager` before SetItem, because the thumbnail is asked from it there; without
 * a manager the cell shows no picture and ignores taps.
 */
#include "menus/CreationItem.h"

#include "menus/CreationListManager.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"

namespace sparvo {

void CreationItem::Start() {
    // listening_ keeps a second Start from adding the listener again, which would make one tap
    // count twice.
    if (Button* tap = button.Get(); tap && !listening_) {
        Ref<CreationItem> self(*this);
        tap->onClick.AddListener([self] {
            if (CreationItem* item = self.Get()) item->OnClickButton();
        });
        listening_ = true;
    }
}

void CreationItem::SetItem(const std::optional<CreationItemData>& data, bool isCreat) {
    itemData = data;
    isCreatButton = isCreat;
    if (GameObject* create = creatType.Get()) create->SetActive(isCreat);
    if (GameObject* shown = showType.Get()) shown->SetActive(!isCreat);
    if (isCreat || !data) return;
    if (RawImage* picture = thumbnail.Get()) {
        CreationListManager* list = manager.Get();
        picture->texture = list ? list->ThumbnailOf(*data) : nullptr;
        // With no texture the picture is made fully transparent, and a later item with one makes
        // it visible again.
        picture->color.a = picture->texture ? 1.0f : 0.0f;
    }
}

void CreationItem::OnClickButton() {
    CreationListManager* list = manager.Get();
    if (!list) return;
    if (isCreatButton) {
        // No data is how the manager knows that a new creation is wanted.
        list->OnClickCell(std::nullopt, nullptr);
        return;
    }
    if (!itemData) return;
    const RawImage* picture = thumbnail.Get();
    list->OnClickCell(itemData, picture ? picture->texture : nullptr);
}

void CreationItem::RemapReferences(const CloneMap& map) {
    map.Remap(creatType);
    map.Remap(showType);
    map.Remap(thumbnail);
    map.Remap(label);
    map.Remap(button);
    map.Remap(manager);
}

// Without this a copied row would go on filling the cells of the row it was copied from.
void CreationListItem::RemapReferences(const CloneMap& map) {
    for (Ref<CreationItem>& item : creationItems) map.Remap(item);
}

}  // namespace sparvo
