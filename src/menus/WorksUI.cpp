/*
 * Keeps the list of started works, stores it as JSON text in PlayerPrefs and feeds it to the list
 * view as rows of two or three cells. Awake loads the list and offers it to the world; Start
 * schedules the grid for a second later. Adding or removing a work changes coloringItems, saves it
 * and then refreshes the grid. Until InitWorksGallery has run, a refresh only updates the item
 * count.
 */
#include "menus/WorksUI.h"

#include <algorithm>

#include "menus/ScreenShape.h"
#include "menus/WorkItem.h"
#include "menus/WorkListItem.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonReader.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"

namespace sparvo {

// Undoes the Provide in Awake, so the world does not keep a works list that is gone.
void WorksUI::OnDestroy() {
    world().Withdraw<PaintingWorks>(*this);
}

// The caller keeps its record; the list gets a copy of its own, which later changes to the
// caller's do not reach.
void WorksUI::AddWorkData(const ItemData& item) {
    AddWorkData(std::make_shared<ItemData>(item));
}

void WorksUI::ReduceWorkData(const std::string& picName) {
    // FindWork returns a pointer of its own, which keeps the record alive while the other overload
    // erases it from the list. A name that is not listed gives null, and then nothing is erased.
    ReduceWorkData(FindWork(picName));
}

void WorksUI::Awake() {
    QoSingleMono<WorksUI>::Awake();
    world().Provide<PaintingWorks>(*this);
    LoadColoringTemplate();
}

void WorksUI::Start() {
    mItemCountPerRow = ScreenShape::IsPad(world()) ? 3 : 2;
    // The lambda captures nothing and takes the reference as a parameter: a coroutine copies its
    // parameters into its frame, while captures would die with the temporary lambda at the end of
    // this statement.
    StartRoutine([](Ref<WorksUI> self) -> Routine {
        co_await WaitSeconds(kBuildAfterSeconds);
        // Both may have changed during the wait: the object may be gone, or the grid may already
        // have been built by another call.
        if (WorksUI* works = self.Get(); works && !works->initGalleryComplete)
            works->InitWorksGallery();
    }(Ref<WorksUI>(this)));
}

void WorksUI::RemapReferences(const CloneMap& map) {
    map.Remap(listView);
    map.Remap(noWorks);
}

void WorksUI::InitWorksGallery() {
    mItemCountPerRow = ScreenShape::IsPad(world()) ? 3 : 2;
    mListItemTotalCount = static_cast<int>(coloringItems.size());
    if (ListView* list = listView.Get()) {
        Ref<WorksUI> self(this);
        // RowCount rounds up, so five works at two per row make three rows.
        list->Init(RowCount(mListItemTotalCount, mItemCountPerRow),
                   [self](ListView& l, int index) -> GameObject* {
                       WorksUI* works = self.Get();
                       return works ? works->OnGetItemByIndex(l, index) : nullptr;
                   });
    }
    // Opens the way for RefreshWorkGallery, which leaves the list view alone until then.
    initGalleryComplete = true;
    if (GameObject* empty = noWorks.Get()) empty->SetActive(coloringItems.empty());
}

// Gives the list view the row at this index, filled with its works, or null for a negative index
// or a row without a WorkListItem.
GameObject* WorksUI::OnGetItemByIndex(ListView& list, int index) {
    if (index < 0) return nullptr;
    GameObject* row = list.NewListItem(ScreenShape::IsPad(world()) ? "ListItem_Pad" : "ListItem");
    WorkListItem* cells = row ? row->GetComponent<WorkListItem>() : nullptr;
    if (!cells) return nullptr;
    // Rows come back for reuse, and the narrow-screen changes must be applied to each only once.
    if (!cells->initialised) cells->Init(ScreenShape::IsNarrowScreen(world()));
    for (int slot = 0; slot < static_cast<int>(cells->workItems.size()); ++slot) {
        WorkItem* cell = cells->workItems[static_cast<size_t>(slot)].Get();
        if (!cell) continue;
        // Row 2 at two per row covers positions 4 and 5. With five works, slot 0 shows position 4
        // and slot 1 is hidden.
        const int position = index * mItemCountPerRow + slot;
        // The slot is checked too: a row with more cells than mItemCountPerRow would otherwise
        // repeat the first works of the next row.
        ItemDataPtr record = slot < mItemCountPerRow && position < mListItemTotalCount
                                 ? GetItemDataByIndex(position)
                                 : nullptr;
        cell->gameObject().SetActive(record != nullptr);
        if (record) cell->SetItem(std::move(record));
    }
    return row;
}

ItemDataPtr WorksUI::GetItemDataByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(coloringItems.size())) return nullptr;
    return coloringItems[static_cast<size_t>(index)];
}

// A work is listed once, by its picName: the painting screen and the catalog hold records of
// their own for the same template.
void WorksUI::AddWorkData(const ItemDataPtr& data) {
    if (!data) return;
    // New works go to the front, which keeps the latest first. A work already listed keeps its
    // place and its record, but the list is still saved and the grid refreshed.
    if (!FindWork(data->picName)) coloringItems.insert(coloringItems.begin(), data);
    SaveColoringTemplate(coloringItems);
    RefreshWorkGallery();
}

void WorksUI::ReduceWorkData(const ItemDataPtr& data) {
    if (data)
        std::erase_if(coloringItems,
                      [&](const ItemDataPtr& w) { return w->picName == data->picName; });
    SaveColoringTemplate(coloringItems);
    RefreshWorkGallery();
}

void WorksUI::RefreshWorkGallery() {
    // Updated even before the grid exists, because OnGetItemByIndex uses this count as its upper
    // bound.
    mListItemTotalCount = static_cast<int>(coloringItems.size());
    if (!initGalleryComplete) return;
    if (ListView* list = listView.Get()) {
        list->SetListItemCount(RowCount(mListItemTotalCount, mItemCountPerRow), true);
        list->RefreshAllShownItems();
    }
    if (GameObject* empty = noWorks.Get()) empty->SetActive(coloringItems.empty());
}

ItemDataPtr WorksUI::FindWork(std::string_view picName) const {
    return FindTemplate(coloringItems, picName);
}

void WorksUI::SaveColoringTemplate(const ItemList& itemDatas) {
    // The new text is set before the write is asked for; if that fails, the list in memory stays
    // as it is and only a warning is logged.
    PlayerPrefs::SetString(kKey, ListText(itemDatas));
    if (!PlayerPrefs::Save()) Log::Warning("the works list could not be saved");
}

void WorksUI::LoadColoringTemplate() {
    coloringItems.clear();
    const std::string text = PlayerPrefs::GetString(kKey);
    if (text.empty()) return;
    std::string error;
    auto items = ReadListText(text, &error);
    if (!items) {
        // The stored text stays as it is, so that nothing is lost; the list starts empty.
        Log::Error("the works list cannot be read: ", error);
        return;
    }
    coloringItems = std::move(*items);
}

// Each record is keyed by its position as text. The ordered JSON type keeps insertion order, so
// "10" comes after "9" and not after "1". No entry may be null.
std::string WorksUI::ListText(const ItemList& items) {
    OrderedJson list = OrderedJson::object();
    for (size_t i = 0; i < items.size(); ++i) {
        const ItemData& item = *items[i];
        OrderedJson record = OrderedJson::object();
        record["picName"] = item.picName;
        record["templateType"] = static_cast<int>(item.templateType);
        record["index"] = item.index;
        record["thumbnailpath"] = item.thumbnailpath;
        record["activeTime"] = item.activeTime;
        list[std::to_string(i)] = std::move(record);
    }
    return list.dump();
}

std::optional<ItemList> WorksUI::ReadListText(std::string_view text, std::string* error) {
    auto json = JsonText::Parse(text, error);
    if (!json) return std::nullopt;
    return JsonReader::Guard(error, [&] {
        if (!json->is_object()) JsonReader::Fail("the works list is not an object");
        ItemList items;
        // Keys are looked up by number, so they must run from "0" without a gap: an object holding
        // "0" and "2" has size 2 and fails at "1".
        for (size_t n = 0; n < json->size(); ++n) {
            const std::string key = std::to_string(n);
            const Json& record = JsonReader::Required(*json, key.c_str(), "the works list");
            // Names the record in the error, as in works[3], so that a bad entry can be found in
            // the stored text.
            auto field = [&](const char* name) -> const Json& {
                return JsonReader::Required(record, name, "works[" + key + "]");
            };
            auto item = std::make_shared<ItemData>();
            item->picName = JsonReader::TextOf(field("picName"));
            item->activeTime = JsonReader::TextOf(field("activeTime"));
            item->thumbnailpath = JsonReader::TextOf(field("thumbnailpath"));
            item->templateType = static_cast<TemplateType>(
                JsonReader::WholeNumber(field("templateType"), "works[" + key + "].templateType"));
            item->index = JsonReader::WholeNumber(field("index"), "works[" + key + "].index");
            if (const std::string problem = PicNameProblem(item->picName); !problem.empty()) {
                Log::Warning("the work works[", key, "] is dropped: ", problem);
                // Only this record is lost, while a missing field fails the whole text. The next
                // save numbers the remaining works anew from "0".
                continue;
            }
            items.push_back(std::move(item));
        }
        return items;
    });
}

}  // namespace sparvo
