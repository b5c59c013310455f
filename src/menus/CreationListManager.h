#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "creation/CreationGallery.h"
#include "creation/CreationItemData.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/engine/Ref.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Text.h"

namespace sparvo {

class CreationUI;

// The creation tab: the player's own pictures as a two-column grid, a "create" cell first and
// the creations newest first; the list kept as JSON in the preference store; the pop-ups to open
// or delete a creation, and to watch an advert for a new one beyond defaultTemplateCount.
class CreationListManager : public QoSingleMono<CreationListManager>, public CreationGallery {
public:
    static constexpr int kCreationTemplateReward = 6;

    Ref<ListView> loopList;
    std::vector<CreationItemData> creationList;
    bool hasCreatComplete = false;
    int mItemCountPerRow = 2;
    int defaultTemplateCount = 2;
    Ref<GameObject> creationItemClickPopUp;
    Ref<RawImage> thumbnail;  // the pop-up's picture
    Ref<GameObject> deleteConfirm;
    Ref<GameObject> creatNewPopUp;
    bool isNew = false;
    std::optional<CreationItemData> currentChooseData;
    std::filesystem::path dataFolder;
    std::string defaultCreationItem;  // the built-in default creation's record
    TexturePtr defaultTemplateThumbnail;
    Ref<CreationUI> creationUI;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void LoadUserCreationList();
    void InitCreationGallery();
    GameObject* OnGetItemByIndex(ListView& list, int index);
    std::optional<CreationItemData> GetItemDataByIndex(int itemIndex) const;
    void AddUserCreationList(const CreationItemData& item) override;
    void ReduceUserCreationList(const CreationItemData& item);
    void RefreshCreationGallery() override;
    void SaveUserCreationList();
    bool Lists(const std::string& name) const override;
    bool IsNew() const override { return isNew; }
    int TotalSequinsCount() const;
    // The list's size and its sequins to the analytics.
    void ReportCounts();
    static int LoadPlayerCreatFrequency();
    static void SavePlayerCreatFrequency();
    int RowCount() const;

    // A cell was tapped: the "create" cell (no data) or a creation.
    void OnClickCell(const std::optional<CreationItemData>& data, TexturePtr picture);
    void OnClickCreationPopUpClose();
    void OnClickCreationPopUpContinue();
    void OnClickCreationPopUpDelete();
    void OnCLickConfimDelete();
    void OnClickConfimDeleteCancel();
    void OnClickCreatNewPopUpWatchReward();
    void OnClickCreatNewPopUpCancle();

    // The thumbnail of a creation: its stored picture, the default picture for the default
    // creation before it has one, else nothing.
    TexturePtr ThumbnailOf(const CreationItemData& item) const;
    void RemapReferences(const CloneMap& map) override;

private:
    void StartNewCreation(bool rewarded);
    void OpenCreation(const CreationItemData& item);
    void OnWatchRewardConplete();
    void OnCloseRewardVideo();
    void DetachAdvertHandlers();
    int rewardHook_ = -1;
    int closeHook_ = -1;
};

}  // namespace sparvo
