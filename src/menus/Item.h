#pragma once

#include "catalog/ItemData.h"
#include "platform/engine/Component.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sparvo {

class GalleryCanvas;
class TemplatePreview;

// One cell of the template grid: the template's thumbnail on a card, its badges (reward lock,
// new, progress, complete) and its tap. Cells are recycled: every state is read again from the
// stored keys whenever the cell is given a record.
class Item : public Behaviour<Item> {
public:
    static constexpr double kTapSeconds = 0.5;

    TexturePtr loading;
    Ref<RawImage> thumbnail;
    Ref<RawImage> thumbnaiVideo;
    Ref<Image> templateType_Image;
    Ref<Image> newTargetImage;
    Ref<Image> completeTargetImage;
    Ref<Image> progressBGImage, progressImage;
    Ref<Button> m_Button;
    Ref<GalleryCanvas> gallery;
    ItemDataPtr itemData;
    double lastClickTime = 0;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

    void SetItem(ItemDataPtr data, int itemIndex);
    void SetItemState();
    void OnClickButton();
    void OnCompleteReward();
    void OnClocseRewardVideo();

    // A reward template not yet unlocked, touched or freed by adverts being off.
    static bool IsLocked(const ItemData& data, bool advertsOn);

private:
    GalleryCanvas* Gallery() const;
    void ListenToReward();
    void StopListening();
    void FitThumbnail();
    // The preview video's picture over the thumbnail, made on first use.
    TemplatePreview& Preview();

    int rewardListener_ = -1, closeListener_ = -1, closePopUpListener_ = -1;
    const Texture* fitted_ = nullptr;
    Ref<TemplatePreview> preview_;
};

}  // namespace sparvo
