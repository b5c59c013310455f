/*
 * Tests the creation list from its stored text to the cells on screen. The fixture puts the stored
 * entries in the preferences, builds the menu and opens the creation tab; the tests then tap cells
 * or call the list manager's click handlers directly. Results are read from the preferences, the
 * data folder, the creation screen or the painting screen's record of what it was asked to open.
 * The photo tests replace the picture gallery with one that answers at once, and the last test
 * checks the reader of the stored text without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/ResMgr.h"
#include "catalog/screens/PromptUI.h"
#include "creation/CreationFiles.h"
#include "creation/CreationListDocument.h"
#include "creation/CreationUI.h"
#include "menus/CreationItem.h"
#include "menus/CreationListManager.h"
#include "menus/MenuFixture.h"
#include "menus/PhotoTemplatePanel.h"
#include "menus/WorksUI.h"
#include "platform/engine/GameObject.h"
#include "platform/host/PhotoGallery.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace sparvo::testing {
namespace {

class CreationListTest : public MenuFixture {
protected:
    // Stored entries are written before Build, so the menu meets them as at a normal start. With
    // no entries the key stays unset, which is a fresh player's state and not the same as a stored
    // empty list.
    void Open(const std::vector<CreationItemData>& stored = {}) {
        if (!stored.empty())
            PlayerPrefs::SetString("PlayerHasCreatedJson", CreationListDocument::Write(stored));
        GameObject& creation = w->CreateObject("CreationUI");
        creation.AddComponent<CanvasGroup>();
        screen = &creation.AddComponent<CreationUI>();
        // The screen starts hidden, so Shown() in a test means that something opened it.
        screen->Hide();
        Build(ShippedAssets());
        list = CreationListManager::Instance();
        ASSERT_TRUE(list);
        Tap(Object("Canvas/MenuUI/TabBar/CreationTab"));
        w.StepFor(0.5);
    }
    // The cells on screen in grid order: the "create" cell first.
    std::vector<CreationItem*> Cells() {
        // A row keeps its unused slots as inactive objects, so they are skipped here; without that
        // test the count would be higher than what the player sees. Rows outside the shown part of
        // the list are not included.
        std::vector<CreationItem*> cells;
        for (const auto& [index, row] : list->loopList->shownItems())
            for (const Ref<CreationItem>& cell :
                 row->GetComponent<CreationListItem>()->creationItems)
                if (cell.Get() && cell->gameObject().activeSelf()) cells.push_back(cell.Get());
        return cells;
    }
    void TapCell(CreationItem& cell) { Tap(cell.gameObject()); }

    CreationListManager* list = nullptr;
    CreationUI* screen = nullptr;
};

// With nothing stored the list still holds one entry, "0". The create cell comes before it, so one
// creation gives two cells, and a test that wants the first creation has to take cell 1.
TEST_F(CreationListTest, AFreshPlayerSeesTheCreateCellAndTheDefaultCreation) {
    Open();
    ASSERT_EQ(list->creationList.size(), 1u);
    // The values are name, index, hasImport and paintingCount, in the order the last test of this
    // file reads them from text.
    EXPECT_EQ(list->creationList[0], (CreationItemData{"0", 0, 0, 0}));
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_TRUE(cells[0]->isCreatButton);
    EXPECT_EQ(cells[1]->itemData->name, "0");
}

TEST_F(CreationListTest, ThreeCreationsFillTwoRowsAndSavingAgainReplacesInPlace) {
    Open({{"3", 3, 0, 5}, {"2", 2, 1, 9}, {"1", 1, 0, 1}});
    EXPECT_EQ(list->RowCount(), 2);
    EXPECT_EQ(Cells().size(), 4u);  // the last slot of the second row is hidden
    list->AddUserCreationList({"2", 2, 1, 35});
    list->AddUserCreationList({"2", 2, 1, 40});
    // Each save raises the counter, even one that replaces an entry: two saves of "2" give 2,
    // while the list keeps its three entries.
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCreatFrequency"), 2);
    const auto stored = CreationListDocument::Read(PlayerPrefs::GetString("PlayerHasCreatedJson"));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 3u);
    // The replaced entry keeps its place in the middle, with the count 40 of the last save and not
    // the 35 of the one before.
    EXPECT_EQ((*stored)[1], (CreationItemData{"2", 2, 1, 40}));
    TapCell(*Cells()[0]);
    // Numbered from the counter, passing over a number already listed.
    EXPECT_EQ(screen->currentItemData, (CreationItemData{"4", 4, 0, 0}));
}

TEST_F(CreationListTest, BeyondTwoCreationsANewOneNeedsAnAdvertWhenAdvertsAreOn) {
    AdvertsOn adverts;
    w->Provide<GalleryAdverts>(adverts);
    Open({{"2", 2, 0, 1}, {"1", 1, 0, 1}});
    // With the counter at 4 the new creation becomes number 5, which the checks of the name and of
    // the key CreationReward5 below rely on.
    PlayerPrefs::SetInt("PlayerCreatFrequency", 4);
    TapCell(*Cells()[0]);
    ASSERT_TRUE(list->creatNewPopUp->activeSelf());
    EXPECT_FALSE(screen->Shown());
    list->OnClickCreatNewPopUpWatchReward();  // no advert ready: the prompt, the pop-up stays
    EXPECT_TRUE(adverts.shown.empty());
    EXPECT_TRUE(list->creatNewPopUp->activeSelf());
    ASSERT_GE(PromptUI::Instance()->gameObject().GetComponent<CanvasGroup>()->alpha, 1.0f);
    PromptUI::Instance()->OnClickOk();
    w.StepFor(0.5);
    adverts.ready = true;
    // The advert becoming ready starts nothing by itself: the player has to press again, and
    // exactly one advert is then recorded.
    list->OnClickCreatNewPopUpWatchReward();
    ASSERT_EQ(adverts.shown, std::vector<int>{CreationListManager::kCreationTemplateReward});
    // The test reports the end of the advert by hand; the new creation and its reward key follow
    // from this event.
    adverts.completed.Invoke();
    EXPECT_EQ(screen->currentItemData.name, "5");
    EXPECT_EQ(PlayerPrefs::GetInt("CreationReward5"), 1);
    EXPECT_EQ(adverts.rewardType, GalleryAdverts::kNormalReward);

    w->Withdraw<GalleryAdverts>(adverts);  // adverts off: a new creation opens at once
    // The screen is still up from the rewarded creation, so it is hidden first; otherwise the last
    // check would pass without the tap.
    screen->Hide();
    TapCell(*Cells()[0]);
    EXPECT_TRUE(screen->Shown());
}

TEST_F(CreationListTest, DeletingACreationRemovesItsFilesAndItsEntry) {
    const CreationFiles files(data.path());
    const CreationItemData seven{"7", 7, 1, 3};
    // All three files are on disk before the deletion, so finding them gone at the end is its
    // doing. The formal photo's path is made from the whole entry, the other two from the name
    // alone.
    for (const auto& file : {files.Document("7"), files.Thumbnail("7"), files.FormalPhoto(seven)})
        ASSERT_TRUE(Files::WriteAtomic(file, std::string("x")));
    Open({seven, {"6", 6, 0, 2}});
    // Cell 0 is the create cell and the stored order is kept, so cell 1 is "7".
    TapCell(*Cells()[1]);
    ASSERT_TRUE(list->creationItemClickPopUp->activeSelf());
    // Deleting takes two steps: this one brings up the confirmation, and the files and the entry
    // are looked at after it is answered.
    list->OnClickCreationPopUpDelete();
    ASSERT_TRUE(list->deleteConfirm->activeSelf());
    list->OnCLickConfimDelete();
    EXPECT_FALSE(list->creationItemClickPopUp->activeSelf());
    for (const auto& file : {files.Document("7"), files.Thumbnail("7"), files.FormalPhoto(seven)})
        EXPECT_FALSE(Files::Exists(file)) << file;
    const auto stored = CreationListDocument::Read(PlayerPrefs::GetString("PlayerHasCreatedJson"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, (std::vector<CreationItemData>{{"6", 6, 0, 2}}));
}

// The player's pictures: a photo of three flat colors.
struct FlatPhoto : PhotoGallery {
    // The answer comes inside the call, so the pick is done without waiting for a later frame. No
    // file needs to exist at the path, since Decode ignores it.
    void PickImage(const std::string&, std::function<void(Answer)> done) override {
        done({Outcome::Picked, "/pictures/flat.png", {}});
    }
    std::optional<Bitmap> Decode(const std::filesystem::path&, int, std::string*) override {
        Bitmap photo{90, 60, {}};
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 90; ++x) {
                const uint8_t band[3][3] = {{220, 30, 40}, {30, 160, 60}, {40, 60, 200}};
                // Each band is 30 pixels wide: x = 29 is still band 0, x = 30 is band 1, and the
                // last column, 89, is band 2. A photo wider than 90 would need more bands.
                const auto& c = band[x / 30];
                photo.rgba.insert(photo.rgba.end(), {c[0], c[1], c[2], 255});
            }
        return photo;
    }
};

TEST_F(CreationListTest, APhotoBecomesATemplateOpenedOnThePaintingScreen) {
    FlatPhoto photos;
    w->Provide<PhotoGallery>(photos);
    Open();
    Tap(Object("Canvas/MenuUI/Creation/FromPhoto"));
    auto* panel = CreationListManager::Instance()->gameObject().GetComponent<PhotoTemplatePanel>();
    ASSERT_TRUE(panel->popUp->activeSelf());
    panel->SetCounts(600, 5);
    // The preview and the document are looked at after half a second; the next test makes its
    // template right after SetCounts, so OnClickMake does not depend on this wait.
    w.StepFor(0.5);
    ASSERT_TRUE(panel->document());
    EXPECT_TRUE(panel->preview->texture);
    // The count asked for is a target, not a promise: anything from 450 to 750 passes.
    EXPECT_NEAR(static_cast<double>(panel->document()->sequins.size()), 600, 150);
    ASSERT_TRUE(panel->OnClickMake());
    ASSERT_EQ(painting.opened, std::vector<std::string>{"Photo1"});
    EXPECT_TRUE(Files::Exists(data / "Photo1.txt"));
    EXPECT_FALSE(panel->popUp->activeSelf());
}

TEST_F(CreationListTest, APhotoTemplateReopensFromTheWorksTabLikeAnyOther) {
    FlatPhoto photos;
    w->Provide<PhotoGallery>(photos);
    ResMgr& resources = w->CreateObject("ResMgr").AddComponent<ResMgr>();
    resources.folders = {data.path(), data.path() / "cache", ShippedAssets()};
    // An edited copy of a shipped picture in the data folder is not the picture.
    ASSERT_TRUE(Files::WriteAtomic(data / "guitar.txt", std::string("edited")));
    Open();
    Tap(Object("Canvas/MenuUI/Creation/FromPhoto"));
    auto* panel = CreationListManager::Instance()->gameObject().GetComponent<PhotoTemplatePanel>();
    panel->SetCounts(500, 5);
    ASSERT_TRUE(panel->OnClickMake());
    ASSERT_EQ(painting.opened, std::vector<std::string>{"Photo1"});
    // The document's text is kept to compare with what the works tab opens later, which has to be
    // the same picture and not one made afresh.
    const std::string made = painting.documents.back();
    // The player paints a little and leaves: the painting screen lists the work.
    Started("Photo1", 0.3f);
    // Started writes the progress and AddWorkData the entry in the works list; the tab is then
    // expected to show this one work.
    WorksUI::Instance()->AddWorkData(Record("Photo1"));
    BackFromPainting();

    Tap(Object("Canvas/MenuUI/TabBar/WorksTab"));
    ASSERT_EQ(WorkCells().size(), 1u);
    Tap(CardOf(*WorkCells().at(0)));
    w.StepFor(0.4);
    Tap(Object("Canvas/MenuUI/WorkOnClickPopUp/Box/ContinueGroup/ContinueButton"));
    w.StepFor(0.6);
    EXPECT_EQ(painting.opened, (std::vector<std::string>{"Photo1", "Photo1"}));
    EXPECT_EQ(painting.documents.back(), made);

    std::optional<std::string> guitar;
    // A routine runs on a component, so an empty one is made to carry it.
    struct Asker : Behaviour<Asker> {};
    Asker& asker = w->CreateObject("Asker").AddComponent<Asker>();
    ItemData shippedItem = Record("guitar");
    asker.StartRoutine(resources.GetSVGContent(
        shippedItem, [&guitar](std::optional<std::string> text) { guitar = std::move(text); }));
    w.Step();
    ASSERT_TRUE(guitar);
    // The shipped text has to win over the "edited" file of the same name in the data folder,
    // although Photo1 is read from that folder.
    EXPECT_EQ(*guitar, *Resources(ShippedAssets()).LoadText("SVG/guitar"));
}

// Of the four entries one remains. "../x" and "a/b" hold a path separator; the second "4" repeats
// a name, and the first one stays. Numbers written as strings are accepted, so "4", "1" and "12"
// become 4, 1 and 12.
TEST(CreationListDocument, EntriesWhoseNamesLeaveTheDataFolderAreDropped) {
    const auto list = CreationListDocument::Read(
        R"({"name":"template","templates":[{"name":"../x","index":1},{"name":"4","index":"4",)"
        R"("hasImport":"1","paintingCount":"12"},{"name":"4","index":5},{"name":"a/b"}]})");
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<CreationItemData>{{"4", 4, 1, 12}}));
    // A root that is not an object fails the read, while an object without templates gives an
    // empty list.
    EXPECT_FALSE(CreationListDocument::Read("[1,2]"));
    EXPECT_TRUE(CreationListDocument::Read(R"({"name":"template"})")->empty());
}

}  // namespace
}  // namespace sparvo::testing
