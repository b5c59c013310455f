/*
 * Merges the day's fetched templates into the stored catalog, then starts the game scene. New
 * templates collect in lastItems.newItems, are spliced into lastItems.buildinItems and go to disk
 * with it. The merge's own markers gather in pending_ and reach PlayerPrefs only after the catalog
 * is saved, so a failed save leaves the update to be done again. The remote lists must be filled
 * beforehand, and the scene loads whether or not the save worked.
 */
#include "catalog/InitPref.h"
#include "catalog/SplashDownload.h"
#include "catalog/StartupEvents.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

namespace sparvo {

namespace {

// Behind the first four templates; at the end of a shorter list.
void InsertAtFour(ItemList& list, ItemDataPtr item) {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(4, list.size())),
                std::move(item));
}

// Keeps the order of items. A position past the end becomes the end, so position 4 in a list of
// two appends.
void InsertAllAt(ItemList& list, size_t position, const ItemList& items) {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(position, list.size())),
                items.begin(), items.end());
}

}  // namespace

void SplashDownload::DailyUpdateTemplate() {
    MergeAndSave();
    LoadGameScence();
}

bool SplashDownload::MergeAndSave() {
    pending_ = {};
    lastItems.newItems.clear();
    LoadStoredCatalog();
    std::string error;
    if (Files::Exists(localDatabasePath_new) &&
        !remoteItems_has.Load_1(localDatabasePath_new, &error))
        Log::Warning("the handed-out pool does not read: ", error);
    ItemList& catalog = lastItems.buildinItems;
    ItemList& added = lastItems.newItems;
    // TestItemInited stays 0 until a merge with test templates has been saved, so they go in front
    // once; on later days they are a source for AddNewItem.
    if (!remoteItems.testItems.empty() && PlayerPrefs::GetInt("TestItemInited") == 0) {
        InsertAllAt(catalog, 0, remoteItems.testItems);
        pending_.testItemInited = true;
        remoteItems.testItems.clear();
    }
    if (IsFirstDay()) {
        if (PlayerPrefs::GetInt("FirstEnter") == 0) {
            AddRandomItem(1, true);
            if (!added.empty()) {
                ClearBuildInItemNew();
                InsertAllAt(catalog, 4, added);
                UpdateDateAndCount();
            }
            pending_.firstEnter = true;
        }
        pending_.lastUpdateDate = true;
    } else {
        AddSpecialItem();
        if (added.empty()) {
            // The stored count excludes this update, since the increment waits for CommitWrites.
            // At 6 the four picks are Reward, Reward, Free, Reward; at 7 they are Reward, Free,
            // Free, Reward. A special for today replaces all four.
            const bool even = PlayerPrefs::GetInt("UpdateCount") % 2 == 0;
            AddNewItem(1, TemplateType::Reward);
            AddNewItem(1, even ? TemplateType::Reward : TemplateType::Free);
            AddNewItem(1, TemplateType::Free);
            AddNewItem(1, TemplateType::Reward);
        }
        AddRandomItem(1, false);
        if (!added.empty()) {
            // Runs before the merge, because afterwards it would also wipe the isNew marks of the
            // templates just added.
            ClearBuildInItemNew();
            InsertAllAt(catalog, 0, added);
            UpdateDateAndCount();
        }
    }
    if (!lastItems.Save(localDatabasePath, &error)) {
        Log::Warning("the updated catalog could not be saved (", error,
                     "); the next start updates it again");
        return false;
    }
    // A failure here does not undo the update: the catalog is already saved, so the markers are
    // still committed.
    if (!remoteItems_has.Save_1(localDatabasePath_new, &error))
        Log::Warning("the handed-out pool could not be saved: ", error);
    CommitWrites();
    return true;
}

void SplashDownload::CommitWrites() const {
    if (pending_.testItemInited) PlayerPrefs::SetInt("TestItemInited", 1);
    if (!pending_.currentTemplate.empty())
        PlayerPrefs::SetString("CurrentTemplate_picName", pending_.currentTemplate);
    if (pending_.dateAndCount)
        PlayerPrefs::SetInt("UpdateCount", PlayerPrefs::GetInt("UpdateCount") + 1);
    if (pending_.dateAndCount || pending_.lastUpdateDate)
        PlayerPrefs::SetString(InitPref::LastUpdateListDate, Clock::Format(Clock::Now()));
    if (pending_.firstEnter) PlayerPrefs::SetInt("FirstEnter", 1);
    PlayerPrefs::Save();
}

void SplashDownload::AddSpecialItem() {
    const std::string today = Clock::FormatMonthDayYear(Clock::Now());
    for (const ItemDataPtr& item : remoteItems.specialItems) {
        if (item->activeTime != today || ContainsTemplate(lastItems.buildinItems, item->picName))
            continue;
        item->isNew = true;
        lastItems.newItems.push_back(item);
    }
}

// Searches the test, recommended and misc lists in that order. Checking newItems as well lets
// repeated calls for one type pick different templates; when the lists run out, fewer than count
// are added.
void SplashDownload::AddNewItem(int count, TemplateType type) {
    int left = count;
    for (const ItemList* list :
         {&remoteItems.testItems, &remoteItems.recommendItems, &remoteItems.miscItems}) {
        for (const ItemDataPtr& item : *list) {
            if (left <= 0) return;
            if (item->templateType != type ||
                ContainsTemplate(lastItems.buildinItems, item->picName) ||
                ContainsTemplate(lastItems.newItems, item->picName))
                continue;
            item->isNew = true;
            lastItems.newItems.push_back(item);
            --left;
        }
    }
}

// Builds a new list and leaves the pool's order alone. The clamp keeps a positionDraw result valid
// for insert: with three templates placed, a draw of 9 becomes 2.
ItemList SplashDownload::RandomSort(const ItemList& list) const {
    ItemList shuffled;
    shuffled.reserve(list.size());
    for (const ItemDataPtr& item : list) {
        const int n = static_cast<int>(shuffled.size());
        const int drawn = n == 0 ? 0 : (positionDraw ? positionDraw(n) : Random::Range(0, n));
        shuffled.insert(shuffled.begin() + std::clamp(drawn, 0, std::max(n - 1, 0)), item);
    }
    return shuffled;
}

// Skips templates in randomItems_has, which keeps one from being drawn again on a later day. A
// template already in the catalog still counts as drawn: its old entry is removed and the pool's
// copy joins the new ones, so it moves instead of appearing twice.
void SplashDownload::AddRandomItem(int count, bool isFirst) {
    ItemList& drawnList = remoteItems_has.randomItems_has;
    ItemList& added = lastItems.newItems;
    int drawn = 0;
    for (const ItemDataPtr& item : RandomSort(remoteItems_all.randomItems)) {
        if (drawn >= count) return;
        if (ContainsTemplate(drawnList, item->picName) || ContainsTemplate(added, item->picName))
            continue;
        drawnList.push_back(item);
        pending_.currentTemplate = item->picName;
        ++drawn;
        const bool listed = ContainsTemplate(remoteItems.recommendItems, item->picName) ||
                            ContainsTemplate(remoteItems.miscItems, item->picName) ||
                            ContainsTemplate(remoteItems.testItems, item->picName);
        const ItemDataPtr inCatalog = GetItem(item->picName);
        if (!listed && !inCatalog) {
            world().Use<StartupEvents>().Test_template_showDic(item->picName);
            added.push_back(item);
            continue;
        }
        Log::Warning("the pool template ", item->picName, " is listed already");
        if (!inCatalog) {
            added.push_back(item);
            continue;
        }
        std::erase(lastItems.buildinItems, inCatalog);
        if (isFirst)
            added.push_back(item);
        else
            InsertAtFour(added, item);
    }
}

void SplashDownload::ClearBuildInItemNew() {
    for (const ItemDataPtr& item : lastItems.buildinItems) item->isNew = false;
}

// Only marks the change; CommitWrites raises the count and stamps the date once the catalog is on
// disk.
void SplashDownload::UpdateDateAndCount() {
    pending_.dateAndCount = true;
}

ItemDataPtr SplashDownload::GetItem(const std::string& itemName) const {
    return FindTemplate(lastItems.buildinItems, itemName);
}

}  // namespace sparvo
