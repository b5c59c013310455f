/*
 * Keeps the player's list of creations, stored as text in PlayerPrefs, and shows it as a grid
 * whose first cell starts a new one. Adding and removing change the list in memory, refresh the
 * grid and then store the list. A tapped creation is remembered for the pop-up's continue and
 * delete buttons, while the first cell starts a new creation, at once or after a rewarded advert.
 * Both ways lead to OpenCreation, which hands the item to the creation screen. The advert way
 * holds two listeners, which are detached when it ends or the manager is disabled.
 */
#include "menus/CreationListManager.h"

#include <algorithm>

#include "catalog/screens/PromptUI.h"
#include "catalog/screens/RewardEvents.h"
#include "catalog/screens/UIController.h"
#include "creation/CreationAnalytics.h"
#include "creation/CreationFiles.h"
#include "creation/CreationListDocument.h"
#include "creation/CreationUI.h"
#include "menus/CreationItem.h"
#include "menus/GalleryAdverts.h"
#include "platform/codec/Png.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "presentation/Texts.h"

namespace sparvo {

namespace {

constexpr const char* kListKey = "PlayerHasCreatedJson";
constexpr const char* kFrequencyKey = "PlayerCreatFrequency";
constexpr const char* kNewCreationPlacement = "creat_new";

}  // namespace

// The list is loaded first because InitCreationGallery takes the row count from it.
void CreationListManager::Start() {
    LoadUserCreationList();
    InitCreationGallery();
}

void CreationListManager::OnEnable() {
    world().Provide<CreationGallery>(*this);
}

// The advert listeners hold a plain `this`, so they must not stay attached once the manager is
// disabled.
void CreationListManager::OnDisable() {
    world().Withdraw<CreationGallery>(*this);
    DetachAdvertHandlers();
}

// A stored list that can be read is taken as it is. The default creation stands in when nothing is
// stored or the text cannot be read; it is not written back here, only with the next change that
// saves the list.
void CreationListManager::LoadUserCreationList() {
    std::optional<CreationItemData> defaultItem =
        CreationListDocument::ReadItem(defaultCreationItem);
    const std::string stored = PlayerPrefs::GetString(kListKey);
    creationList.clear();
    if (!stored.empty()) {
        if (auto list = CreationListDocument::Read(stored)) {
            creationList = std::move(*list);
        } else {
            Log::Warning("the stored creation list cannot be read; the default creation is shown");
            if (defaultItem) creationList.push_back(*defaultItem);
        }
    } else if (defaultItem) {
        creationList.push_back(*defaultItem);
    }
    // During Start the grid does not exist yet and this is skipped; a later reload has to refresh
    // it.
    if (hasCreatComplete) RefreshCreationGallery();
}

// Counts the create cell as well and rounds up. With 2 cells per row, no creations give 1 row, and
// 2 creations give 3 cells and (3 + 1) / 2 = 2 rows. mItemCountPerRow must not be 0.
int CreationListManager::RowCount() const {
    const int cells = static_cast<int>(creationList.size()) + 1;
    return (cells + mItemCountPerRow - 1) / mItemCountPerRow;
}

void CreationListManager::InitCreationGallery() {
    ListView* list = loopList.Get();
    if (!list) return;
    // The list view keeps this callback, so it goes through a Ref and yields no row once the
    // manager has gone.
    Ref<CreationListManager> self(*this);
    list->Init(RowCount(), [self](ListView& view, int index) -> GameObject* {
        CreationListManager* manager = self.Get();
        return manager ? manager->OnGetItemByIndex(view, index) : nullptr;
    });
    hasCreatComplete = true;
}

// Numbers the cells through all rows as k, where 0 is the create cell and k shows creationList[k -
// 1]. With 2 cells per row and 2 creations, row 1 has k = 2, which shows the second creation, and
// k = 3, which is hidden. A row should have mItemCountPerRow cells: one more would repeat the
// first cell of the next row.
GameObject* CreationListManager::OnGetItemByIndex(ListView& list, int index) {
    GameObject* row = list.NewListItem("CreationListItem");
    CreationListItem* cells = row ? row->GetComponent<CreationListItem>() : nullptr;
    if (!cells) return row;
    const int count = static_cast<int>(creationList.size());
    for (int slot = 0; slot < static_cast<int>(cells->creationItems.size()); ++slot) {
        CreationItem* cell = cells->creationItems[static_cast<size_t>(slot)].Get();
        if (!cell) continue;
        const int k = index * mItemCountPerRow + slot;
        if (k - 1 >= count) {
            cell->gameObject().SetActive(false);
            continue;
        }
        cell->gameObject().SetActive(true);
        cell->manager = this;
        if (k == 0) {
            cell->SetItem(std::nullopt, true);
        } else {
            cell->SetItem(GetItemDataByIndex(k - 1), false);
        }
    }
    return row;
}

std::optional<CreationItemData> CreationListManager::GetItemDataByIndex(int itemIndex) const {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(creationList.size())) return std::nullopt;
    return creationList[static_cast<size_t>(itemIndex)];
}

bool CreationListManager::Lists(const std::string& name) const {
    return std::any_of(creationList.begin(), creationList.end(),
                       [&](const CreationItemData& item) { return item.name == name; });
}

// The name is the key: an item with a listed name replaces the old one where it stands, and a new
// one goes to the front.
void CreationListManager::AddUserCreationList(const CreationItemData& item) {
    if (!CreationFiles::CanName(item.name)) {
        Log::Warning("a creation named \"", item.name, "\" is not listed");
        return;
    }
    bool replaced = false;
    for (CreationItemData& listed : creationList)
        if (listed.name == item.name) {
            listed = item;
            replaced = true;
        }
    if (!replaced) creationList.insert(creationList.begin(), item);
    RefreshCreationGallery();
    SaveUserCreationList();
    // This counts replacements too, so the numbers given to new creations can have gaps.
    SavePlayerCreatFrequency();
    ReportCounts();
}

// Removes by name, whatever the index. The frequency stays as it is, so deleting does not turn the
// numbering back.
void CreationListManager::ReduceUserCreationList(const CreationItemData& item) {
    std::erase_if(creationList,
                  [&](const CreationItemData& listed) { return listed.name == item.name; });
    RefreshCreationGallery();
    SaveUserCreationList();
    ReportCounts();
}

void CreationListManager::ReportCounts() {
    world().Use<CreationAnalytics>().ListCounts(static_cast<int>(creationList.size()),
                                                TotalSequinsCount());
}

// The row count alone does not show each change: with 2 cells per row, going from 2 to 3 creations
// keeps 2 rows. The shown rows are therefore filled again as well.
void CreationListManager::RefreshCreationGallery() {
    ListView* list = loopList.Get();
    if (!list || !hasCreatComplete) return;
    list->SetListItemCount(RowCount(), true);
    list->RefreshAllShownItems();
}

void CreationListManager::SaveUserCreationList() {
    PlayerPrefs::SetString(kListKey, CreationListDocument::Write(creationList));
    PlayerPrefs::Save();
}

int CreationListManager::TotalSequinsCount() const {
    int total = 0;
    for (const CreationItemData& item : creationList)
        total += std::max(0, PlayerPrefs::GetInt("CreationSequinsCount" + item.name));
    return total;
}

int CreationListManager::LoadPlayerCreatFrequency() {
    return PlayerPrefs::GetInt(kFrequencyKey);
}

void CreationListManager::SavePlayerCreatFrequency() {
    PlayerPrefs::SetInt(kFrequencyKey, LoadPlayerCreatFrequency() + 1);
    PlayerPrefs::Save();
}

// The creation's own file comes first. If it exists but cannot be read or decoded, there is no
// thumbnail at all; the default one is used only when the file is missing and the item's index is
// 0.
TexturePtr CreationListManager::ThumbnailOf(const CreationItemData& item) const {
    const CreationFiles files(dataFolder);
    const auto file = files.Thumbnail(item.name);
    if (!file.empty() && Files::Exists(file)) {
        if (auto bytes = Files::ReadBytes(file))
            if (auto image = Png::Decode(*bytes)) return Texture::FromImage(std::move(*image));
        Log::Warning("Request Error: ", file.string());
        return nullptr;
    }
    return item.index == 0 ? defaultTemplateThumbnail : nullptr;
}

void CreationListManager::OnClickCell(const std::optional<CreationItemData>& data,
                                      TexturePtr picture) {
    world().Use<CreationAnalytics>().Step("canvas_creat");
    if (data) {
        // A copy, because the pop-up's buttons are told nothing about the cell that opened it.
        currentChooseData = data;
        isNew = false;
        if (RawImage* shown = thumbnail.Get()) shown->texture = std::move(picture);
        if (GameObject* popUp = creationItemClickPopUp.Get()) popUp->SetActive(true);
        // Hides a delete question that may still be showing from an earlier choice.
        if (GameObject* confirm = deleteConfirm.Get()) confirm->SetActive(false);
        return;
    }
    GalleryAdverts& adverts = world().Use<GalleryAdverts>();
    // The length of the list decides, not the number ever made: with defaultTemplateCount at 3, a
    // list of 2 starts at once, and a list of 3 asks for an advert if the adverts say so. Deleting
    // a creation can therefore make the next one free again.
    if (static_cast<int>(creationList.size()) >= defaultTemplateCount && adverts.ShouldShowADS()) {
        if (GameObject* popUp = creatNewPopUp.Get()) popUp->SetActive(true);
        // Drops the listeners of an earlier tap first; otherwise one finished advert could start
        // several creations.
        DetachAdvertHandlers();
        if (Event<>* completed = adverts.OnWatchRewardedCompleted())
            rewardHook_ = completed->AddListener([this] { OnWatchRewardConplete(); });
        if (Event<>* closed = adverts.OnCloseRewardVideo())
            closeHook_ = closed->AddListener([this] { OnCloseRewardVideo(); });
        return;
    }
    StartNewCreation(false);
}

// With a frequency of 4 and a creation "5" already listed, the new one becomes "6". The frequency
// itself rises only in AddUserCreationList, so a new creation that never gets there leaves its
// number to the next one.
void CreationListManager::StartNewCreation(bool rewarded) {
    CreationItemData item;
    // Numbers only grow; one a list from elsewhere already holds is passed over.
    item.index = LoadPlayerCreatFrequency() + 1;
    while (Lists(std::to_string(item.index))) ++item.index;
    item.name = std::to_string(item.index);
    if (rewarded) {
        PlayerPrefs::SetInt("CreationReward" + item.name, 1);
        PlayerPrefs::Save();
    }
    isNew = true;
    OpenCreation(item);
}

// The item is set before the screen is brought up, so that it is there when the screen starts.
// Without a UIController the screen is shown directly, and without any screen nothing happens.
void CreationListManager::OpenCreation(const CreationItemData& item) {
    CreationUI* screen = creationUI.Get();
    if (!screen) screen = CreationUI::Instance();
    if (!screen) return;
    screen->currentItemData = item;
    if (UIController* controller = UIController::Instance()) {
        controller->StartCreation();
    } else {
        screen->Show();
    }
}

void CreationListManager::OnWatchRewardConplete() {
    GalleryAdverts& adverts = world().Use<GalleryAdverts>();
    // The adverts' completed event may come from an advert shown for something else; only the type
    // given to ShowRewarded marks this one. It is then set back, so that a later advert is not
    // taken for it.
    if (adverts.RewardType() != kCreationTemplateReward) return;
    adverts.SetRewardType(GalleryAdverts::kNormalReward);
    DetachAdvertHandlers();
    world().Use<RewardEvents>().RewardShown(kNewCreationPlacement, "");
    StartNewCreation(true);
}

void CreationListManager::OnCloseRewardVideo() {
    DetachAdvertHandlers();
}

// May be called at any time and more than once: -1 means that no listener is held. It asks for the
// adverts with Provided and accepts null, and the ids are reset even then.
void CreationListManager::DetachAdvertHandlers() {
    GalleryAdverts* adverts = world().Provided<GalleryAdverts>();
    if (adverts && rewardHook_ >= 0)
        if (Event<>* completed = adverts->OnWatchRewardedCompleted())
            completed->RemoveListener(rewardHook_);
    if (adverts && closeHook_ >= 0)
        if (Event<>* closed = adverts->OnCloseRewardVideo()) closed->RemoveListener(closeHook_);
    rewardHook_ = closeHook_ = -1;
}

void CreationListManager::OnClickCreationPopUpClose() {
    if (GameObject* popUp = creationItemClickPopUp.Get()) popUp->SetActive(false);
}

void CreationListManager::OnClickCreationPopUpContinue() {
    // Closing only hides the pop-up; currentChooseData stays and can still be opened.
    OnClickCreationPopUpClose();
    if (currentChooseData) OpenCreation(*currentChooseData);
}

void CreationListManager::OnClickCreationPopUpDelete() {
    if (GameObject* confirm = deleteConfirm.Get()) confirm->SetActive(true);
}

void CreationListManager::OnClickConfimDeleteCancel() {
    if (GameObject* confirm = deleteConfirm.Get()) confirm->SetActive(false);
}

void CreationListManager::OnCLickConfimDelete() {
    OnClickConfimDeleteCancel();
    OnClickCreationPopUpClose();
    if (!currentChooseData) return;
    // A copy, since the choice is cleared before the item is used. Clearing it keeps the continue
    // button from opening a deleted creation.
    const CreationItemData gone = *currentChooseData;
    currentChooseData.reset();
    // The shortened list is stored before the files go, so a stop in between leaves unused files
    // rather than a listed creation without them.
    ReduceUserCreationList(gone);
    CreationFiles(dataFolder).Delete(gone);
    world().Use<CreationAnalytics>().Step("canvas_delete");
}

// The request is reported even when no video is ready. In that case the pop-up and its listeners
// stay, and the player can try again.
void CreationListManager::OnClickCreatNewPopUpWatchReward() {
    world().Use<RewardEvents>().RewardRequested(kNewCreationPlacement);
    GalleryAdverts& adverts = world().Use<GalleryAdverts>();
    if (!adverts.IsAvailableRewardVideo()) {
        const std::string text = world().Use<Texts>().Localize("ID_AD_LOADING");
        if (PromptUI* prompt = PromptUI::Instance()) prompt->ShowPrompt(text);
        return;
    }
    adverts.ShowRewarded(kCreationTemplateReward);
    if (GameObject* popUp = creatNewPopUp.Get()) popUp->SetActive(false);
}

// Detaching matters here: otherwise a rewarded advert that completes later could still reach this
// manager.
void CreationListManager::OnClickCreatNewPopUpCancle() {
    DetachAdvertHandlers();
    if (GameObject* popUp = creatNewPopUp.Get()) popUp->SetActive(false);
}

// A Ref field added to this class for an object in the copied tree needs its line here, or the
// copy would act on the original's object.
void CreationListManager::RemapReferences(const CloneMap& map) {
    map.Remap(loopList);
    map.Remap(creationItemClickPopUp);
    map.Remap(thumbnail);
    map.Remap(deleteConfirm);
    map.Remap(creatNewPopUp);
    map.Remap(creationUI);
}

}  // namespace sparvo
