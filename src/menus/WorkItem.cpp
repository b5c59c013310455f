/*
 * Fills one cell of the works grid from a record and opens the works pop-up for it when tapped.
 * SetItem stores the record that OnClickButton later reads, so the tap follows whatever work the
 * cell shows at that moment.
 */
#include "menus/WorkItem.h"

#include <algorithm>

#include "catalog/ResMgr.h"
#include "menus/GalleryCanvas.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/PlayerPrefs.h"

namespace sparvo {

void WorkItem::Start() {
    if (Button* button = m_Button.Get()) {
        Ref<WorkItem> self(this);
        button->onClick.AddListener([self] {
            if (WorkItem* item = self.Get()) item->OnClickButton();
        });
    }
}

// A null record makes taps do nothing and leaves the visuals as they were.
void WorkItem::SetItem(ItemDataPtr data) {
    itemData = std::move(data);
    if (!itemData) return;
    const std::string& picName = itemData->picName;
    // The placeholder goes in before the request, so a reused cell does not keep the previous
    // work's picture while the new one is fetched.
    if (RawImage* image = thumbnail.Get()) image->texture = loading;
    if (ResMgr* resources = ResMgr::Instance())
        resources->ReceiveGetTextureCommand(picName, thumbnail);
    const bool complete = PlayerPrefs::GetInt("TemplateComplete" + picName) == 1;
    if (Image* mark = completeTarget.Get()) mark->gameObject().SetActive(complete);
    if (GameObject* bar = progressBG.Get()) bar->SetActive(!complete);
    if (Image* fill = progress.Get())
        fill->fillAmount =
            std::clamp(PlayerPrefs::GetFloat("Item" + picName + "Completion"), 0.0f, 1.0f);
}

void WorkItem::OnClickButton() {
    GalleryCanvas* gallery = GalleryCanvas::Instance();
    if (!itemData || !gallery) return;
    // Completion is read again here, so a work finished since SetItem opens as complete.
    gallery->ShowWorksPopUp(itemData,
                            PlayerPrefs::GetInt("TemplateComplete" + itemData->picName) == 1);
}

void WorkItem::RemapReferences(const CloneMap& map) {
    map.Remap(thumbnail);
    map.Remap(completeTarget);
    map.Remap(m_Button);
    map.Remap(progressBG);
    map.Remap(progress);
}

}  // namespace sparvo
