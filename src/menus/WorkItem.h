#pragma once

#include "catalog/ItemData.h"
#include "platform/engine/Component.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sparvo {

// One cell of the works grid: the work's picture, its progress bar or completion mark; a tap
// opens the works pop-up for it.
class WorkItem : public Behaviour<WorkItem> {
public:
    TexturePtr loading;
    Ref<RawImage> thumbnail;
    Ref<Image> completeTarget;
    Ref<Button> m_Button;
    Ref<GameObject> progressBG;
    Ref<Image> progress;
    ItemDataPtr itemData;

    void Start() override;
    void SetItem(ItemDataPtr data);
    void OnClickButton();
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace sparvo
