/*
 * Tests the gallery page as a player meets it: taps, drags and the back key go in as input, and
 * frames are stepped until openings and fades are over. The tests build the menu over a small
 * catalog written for them or over the shipped assets. What happened is read from the object tree,
 * the preferences, the data folder, and the records kept of opened pictures and shown adverts. Two
 * suites with parameters repeat their test for screen sizes and for kinds of second tap.
 */
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "MenuFixture.h"
#include "catalog/ResMgr.h"
#include "catalog/screens/PromptUI.h"
#include "menus/CreationItem.h"
#include "menus/CreationListManager.h"
#include "menus/MenuArt.h"
#include "menus/MenuColors.h"
#include "menus/Item.h"
#include "menus/ListViewManager.h"
#include "menus/WorksUI.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScrollRect.h"

namespace sparvo {
namespace {

using testing::MenuFixture;
using testing::Template;

class Gallery : public MenuFixture {
protected:
    const std::string kPath = "Canvas/MenuUI/";
    RectTransform& Content(const std::string& page) {
        // The viewport stays in place and its content moves, so the scroll position is read from
        // the content.
        return *Object(kPath + page + "/Viewport").GetComponent<ScrollRect>()->content;
    }
    float Alpha(const std::string& page) {
        return Object(kPath + page).GetComponent<CanvasGroup>()->alpha;
    }
    GameObject& Tab(const std::string& name) { return Object(kPath + "TabBar/" + name); }
    // The path starts below the menu object, so it has no "Canvas/MenuUI/" in front, unlike those
    // given to Object. Only the object's own switch is read, not its parents', and a missing
    // object counts as not shown.
    bool Shows(const std::string& path) {
        const Transform* found = menu->gameObject().transform().Find(path);
        return found && found->gameObject().activeSelf();
    }
    // The name is looked up below the cell's card and may be a path, as "ProgressBG/Progress".
    GameObject& Badge(GameObject& cell, const std::string& name) {
        return CardOf(cell).transform().Find(name)->gameObject();
    }
    std::string PicNameOf(GameObject& cell) { return cell.GetComponent<Item>()->itemData->picName; }
};

// The parameters are the screen's width, its height and the cells expected in a row; the third
// never reaches the menu, which has to find it from the other two.
class GalleryScreens : public Gallery,
                       public ::testing::WithParamInterface<std::tuple<int, int, int>> {};

TEST_P(GalleryScreens, TheGridHasTheBannerThenTwoCellsARowOnAPhoneAndThreeOnATablet) {
    const auto [width, height, perRow] = GetParam();
    std::vector<Template> templates;
    for (int i = 0; i < 33; ++i) templates.push_back({"t" + std::to_string(i)});
    Build(Catalog(templates), width, height);
    const ListView& list = *Object(kPath + "Gallery/Viewport").GetComponent<ListView>();
    // Rows are rounded up and the banner takes one more. With 33 pictures a phone has 17 rows, the
    // last half full, and a count of 18; a tablet has 11 full rows and a count of 12.
    EXPECT_EQ(list.count(), (33 + perRow - 1) / perRow + 1);
    EXPECT_EQ(list.shownItems().at(0)->name(), "Banner");
    const std::vector<GameObject*> cells = GalleryCells();
    const auto row = static_cast<size_t>(perRow);
    // Two full rows have to be on screen, because the checks below read the first cell of the
    // second row.
    ASSERT_GE(cells.size(), 2 * row);
    EXPECT_EQ(PicNameOf(*cells[0]), "t0");
    EXPECT_EQ(PicNameOf(*cells[row]), "t" + std::to_string(perRow));
    // A row's cells sit side by side at one height, the next row below.
    const auto center = [](GameObject* cell) {
        return cell->GetComponent<RectTransform>()->ScreenCenter();
    };
    EXPECT_NEAR(center(cells[row - 1]).y, center(cells[0]).y, 1);
    EXPECT_GT(center(cells[row - 1]).x, center(cells[0]).x);
    // Screen y grows upward, so the lower row has the smaller y.
    EXPECT_LT(center(cells[row]).y, center(cells[0]).y);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, GalleryScreens,
                         ::testing::Values(std::tuple{540, 960, 2}, std::tuple{1200, 1600, 3}));

TEST_F(Gallery, TabSwitchesKeepEachPagesScrollPosition) {
    Build(ShippedAssets());
    EXPECT_EQ(Alpha("Gallery"), 1);
    DragUp(Object(kPath + "Gallery/Viewport"), 500);
    // The list may glide on after the finger lifts, so the distance is only bounded from below;
    // the position reached is kept and has to be found unchanged after the tour of the tabs.
    const float scrolled = Content("Gallery").anchoredPosition.y;
    EXPECT_GT(scrolled, 400);

    Tap(Tab("WorksTab"));
    EXPECT_EQ(Alpha("Gallery"), 0);
    // An alpha of 0 only makes the page invisible; with raycasts left on it could still catch taps
    // meant for the page shown.
    EXPECT_FALSE(Object(kPath + "Gallery").GetComponent<CanvasGroup>()->blocksRaycasts);
    EXPECT_EQ(Alpha("Works"), 1);
    EXPECT_EQ(gallery->menuUIType, MenuUISource::works);
    Tap(Tab("CreationTab"));
    EXPECT_EQ(Alpha("Creation"), 1);
    const ListView* creations = CreationListManager::Instance()->loopList.Get();
    ASSERT_TRUE(creations && !creations->shownItems().empty());
    const GameObject* firstRow = creations->shownItems().begin()->second;
    const CreationItem* first =
        firstRow->GetComponent<CreationListItem>()->creationItems.at(0).Get();
    EXPECT_TRUE(first && first->isCreatButton && first->gameObject().activeInHierarchy());
    Tap(Tab("GalleryTab"));
    EXPECT_EQ(Alpha("Gallery"), 1);
    EXPECT_EQ(Content("Gallery").anchoredPosition.y, scrolled);
    EXPECT_EQ(gallery->MenuSource(), "gallery");
}

TEST_F(Gallery, ATapOnAFreeCellOrARewardCellWithAdvertsOffOpensItsPicture) {
    // The second value is the template type, and 1 makes kiwi a reward cell. No adverts service is
    // provided, so it has to open like rose and show no badge.
    Build(Catalog({{"rose", 0}, {"kiwi", 1}}));
    for (const std::string name : {"rose", "kiwi"}) {
        SCOPED_TRACE(name);
        GameObject* cell = nullptr;
        for (GameObject* c : GalleryCells())
            if (PicNameOf(*c) == name) cell = c;
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(Badge(*cell, "Reward").activeSelf());
        Tap(CardOf(*cell));
        // The cover is up right after the tap, while the picture is opened during the wait that
        // follows.
        EXPECT_EQ(gallery->Translation()->gameObject().activeSelf(), true);
        w.StepFor(0.6);
        ASSERT_FALSE(painting.opened.empty());
        EXPECT_EQ(painting.opened.back(), name);
        // Catalog writes "doc of " and the name as each document, so this shows that the picture
        // came with its own text.
        EXPECT_EQ(painting.documents.back(), "doc of " + name);
        EXPECT_FALSE(MenuInFront());
        EXPECT_EQ(gallery->Translation()->alpha, 1);  // the painting screen fades it out
        // The menu has to be in front again before the next pass can tap its cell.
        BackFromPainting();
    }
    EXPECT_EQ(painting.opened.size(), 2u);
}

TEST_F(Gallery, WithAdvertsOnARewardCellIsUnlockedByAWatchedAdvert) {
    testing::AdvertsOn adverts;
    w->Provide<GalleryAdverts>(adverts);
    Build(Catalog({{"kiwi", 1}}));
    GameObject& cell = *GalleryCells().at(0);
    EXPECT_TRUE(Badge(cell, "Reward").activeSelf());
    Tap(CardOf(cell));
    w.StepFor(0.4);
    EXPECT_TRUE(Shows("RewardUnlockPopUp"));
    EXPECT_TRUE(painting.opened.empty());

    Tap(Object(kPath + "RewardUnlockPopUp/Box/WatchButton"));  // no advert ready: the prompt
    EXPECT_NE(PromptUI::Instance()->ptompt_Text->text.find("还没准备好"), std::string::npos);
    EXPECT_TRUE(adverts.shown.empty());
    // The prompt lies over the menu, so it is put away before the button is tapped again.
    PromptUI::Instance()->Hide();
    adverts.ready = true;
    Tap(Object(kPath + "RewardUnlockPopUp/Box/WatchButton"));
    EXPECT_EQ(adverts.shown, std::vector<int>{GalleryAdverts::kTemplateReward});
    // The tap only asked for the advert; its end is raised by hand, and the unlock and the opening
    // follow from it.
    adverts.completed.Invoke();
    w.StepFor(0.6);
    EXPECT_EQ(painting.opened, std::vector<std::string>{"kiwi"});
    EXPECT_EQ(PlayerPrefs::GetInt("IDkiwiIsReward"), 1);
    EXPECT_FALSE(Shows("RewardUnlockPopUp"));
    adverts.completed.Invoke();  // a later reward is not this cell's
    w.StepFor(0.6);
    EXPECT_EQ(painting.opened.size(), 1u);
}

TEST_F(Gallery, ACellWithProgressOffersContinueAndRestartAndRestartForgetsTheWork) {
    Build(Catalog({{"rose"}, {"tulip"}}));
    for (const std::string name : {"rose", "tulip"}) {
        Started(name, 0.4f);
        // Any real picture will do as the saved progress picture; the restart below has to delete
        // it.
        std::filesystem::copy_file(ShippedAssets() / "Gary/bear.png",
                                   data.path() / (name + ".png"));
        WorksUI::Instance()->AddWorkData(Record(name));
    }
    // The records were written after the menu was built, so the cells have to be refreshed to show
    // them.
    gallery->RefreshItems();
    w.Step();
    GameObject& rose = *GalleryCells().at(0);
    EXPECT_TRUE(Badge(rose, "ProgressBG").activeSelf());
    EXPECT_FLOAT_EQ(Badge(rose, "ProgressBG/Progress").GetComponent<Image>()->fillAmount, 0.4f);

    // Continue opens it with its progress.
    Tap(CardOf(rose));
    w.StepFor(0.4);
    ASSERT_TRUE(Shows("ViewOnClickPopUp"));
    EXPECT_TRUE(Shows("ViewOnClickPopUp/Box/ContinueGroup"));
    EXPECT_FALSE(Shows("ViewOnClickPopUp/Box/RestartGroup"));
    Tap(Object(kPath + "ViewOnClickPopUp/Box/ContinueGroup/ContinueButton"));
    w.StepFor(0.6);
    EXPECT_EQ(painting.opened, std::vector<std::string>{"rose"});
    // This is the text Started wrote: continuing leaves the stored progress as it was.
    EXPECT_EQ(PlayerPrefs::GetString("rose"), "0,1");
    EXPECT_FALSE(Shows("ViewOnClickPopUp"));
    BackFromPainting();

    // Restart asks first, then forgets the progress, its picture and its works entry.
    Tap(CardOf(*GalleryCells().at(1)));
    w.StepFor(0.4);
    Tap(Object(kPath + "ViewOnClickPopUp/Box/ContinueGroup/RestartButton"));
    w.StepFor(0.4);
    ASSERT_TRUE(Shows("ConfimPopUp"));
    Tap(Object(kPath + "ConfimPopUp/Box/ConfimButton"));
    w.StepFor(0.6);
    EXPECT_EQ(painting.opened, (std::vector<std::string>{"rose", "tulip"}));
    // Everything kept for tulip has to go: the progress text, the completion, the picture and the
    // works entry. The entry is looked for both in the live list and in its stored text, and rose
    // must still be there, so clearing the whole list would fail.
    EXPECT_FALSE(PlayerPrefs::HasKey("tulip"));
    EXPECT_EQ(PlayerPrefs::GetFloat("ItemtulipCompletion"), 0);
    EXPECT_FALSE(std::filesystem::exists(data.path() / "tulip.png"));
    EXPECT_FALSE(WorksUI::Instance()->FindWork("tulip"));
    EXPECT_TRUE(WorksUI::Instance()->FindWork("rose"));
    EXPECT_EQ(PlayerPrefs::GetString(WorksUI::kKey).find("tulip"), std::string::npos);
    EXPECT_FALSE(Shows("ConfimPopUp"));
}

TEST_F(Gallery, TheBackKeyOpensAndClosesTheExitPanelOnlyWithTheMenuInFront) {
    Build(Catalog({{"rose"}}));
    CanvasGroup& panel = *Object(kPath + "BackUI").GetComponent<CanvasGroup>();
    EXPECT_EQ(panel.alpha, 0);
    PressBack();
    EXPECT_EQ(panel.alpha, 1);
    EXPECT_TRUE(panel.blocksRaycasts);
    PressBack();
    EXPECT_EQ(panel.alpha, 0);
    // A third press opens the panel again, so that the Stay button has something to close.
    PressBack();
    Tap(Object(kPath + "BackUI/Box/StayButton"));
    EXPECT_EQ(panel.alpha, 0);
    EXPECT_FALSE(w->quitRequested());

    menu->Hide();  // the painting screen in front
    // With the menu hidden the key must not reach the panel, or it would be open when the menu
    // comes back.
    PressBack();
    EXPECT_EQ(panel.alpha, 0);
    menu->Show();
    PressBack();
    Tap(Object(kPath + "BackUI/Box/ExitButton"));
    EXPECT_TRUE(w->quitRequested());
}

// What the second finger hits: another cell or a tab in the same frame as the first, or another
// cell 0.2 s later, while the first opening is still under way.
enum class SecondTap { OtherCell, Tab, CellDuringFade };

class GalleryRapidTaps : public Gallery, public ::testing::WithParamInterface<SecondTap> {};

TEST_P(GalleryRapidTaps, OpenExactlyOnePicture) {
    Build(Catalog({{"a"}, {"b"}, {"c"}, {"d"}}));
    const std::vector<GameObject*> cells = GalleryCells();
    Input& input = w->Service<Input>();
    // Both points are worked out before the first touch, so nothing the first tap changes can move
    // the second.
    const Vector2 first = CardOf(*cells[0]).GetComponent<RectTransform>()->ScreenCenter();
    const Vector2 other = (GetParam() == SecondTap::Tab ? Tab("WorksTab") : CardOf(*cells[1]))
                              .GetComponent<RectTransform>()
                              ->ScreenCenter();
    if (GetParam() == SecondTap::CellDuringFade) {
        TapAt(first);
        w.StepFor(0.2);
        TapAt(other);
    } else {  // two fingers in the same frame
        // Each finger has its own pointer number, and no frame passes between the two presses, so
        // the menu receives both in one step.
        input.PointerDown(1, first);
        input.PointerDown(2, other);
        w.Step();
        input.PointerUp(1, first);
        input.PointerUp(2, other);
        w.Step();
    }
    // The wait is well over the 0.6 s an opening is given elsewhere, so that a second one held
    // back would show up too.
    w.StepFor(1.5);
    ASSERT_EQ(painting.opened.size(), 1u);
    // Which of two simultaneous taps wins is left open; "c" and "d" were never touched.
    EXPECT_TRUE(painting.opened[0] == "a" || painting.opened[0] == "b") << painting.opened[0];
}

INSTANTIATE_TEST_SUITE_P(SecondTaps, GalleryRapidTaps,
                         ::testing::Values(SecondTap::OtherCell, SecondTap::Tab,
                                           SecondTap::CellDuringFade));

TEST_F(Gallery, AnEmptyCatalogShowsTheBannerAndNoCells) {
    Build(Catalog({}));
    const ListView& list = *Object(kPath + "Gallery/Viewport").GetComponent<ListView>();
    // The banner is a row of the list itself, so an empty catalog counts 1 and not 0.
    EXPECT_EQ(list.count(), 1);
    ASSERT_EQ(list.shownItems().size(), 1u);
    EXPECT_EQ(list.shownItems().at(0)->name(), "Banner");
    EXPECT_TRUE(GalleryCells().empty());
}

TEST_F(Gallery, ADocumentThatCannotBeHadFadesTheCoverOutAndTellsKeepingTheProgress) {
    // The false leaves out the document: the picture is listed in the catalog, but there is no
    // text to open.
    Build(Catalog({{"lost", 0, false}}));
    Tap(CardOf(*GalleryCells().at(0)));
    w.StepFor(0.6);
    EXPECT_TRUE(painting.opened.empty());
    EXPECT_TRUE(MenuInFront());
    EXPECT_NE(PromptUI::Instance()->ptompt_Text->text.find("这幅画打不开"),
              std::string::npos);
    // The message comes while the cover may still be fading, so its end is checked after a second
    // wait.
    w.StepFor(0.6);
    EXPECT_FALSE(gallery->Translation()->gameObject().activeSelf());
    // Asking for the key, not its value, also catches a completion stored as 0.
    EXPECT_FALSE(PlayerPrefs::HasKey("ItemlostCompletion"));
}

TEST_F(Gallery, ThumbnailsComeThroughTheResourceManagerAndTheThemeRecolorsTheMenu) {
    ResMgr& resources = w.Spawn<ResMgr>("ResMgr");
    resources.folders = {data.path(), data.path(), ShippedAssets()};
    Build(ShippedAssets());
    // Thumbnails arrive over several frames; until then a cell may show the loading picture, which
    // the loop below rejects.
    w.StepFrames(30);
    const std::vector<GameObject*> cells = GalleryCells();
    ASSERT_FALSE(cells.empty());
    for (GameObject* cell : cells) {
        const RawImage& thumbnail = *cell->GetComponent<Item>()->thumbnail;
        ASSERT_NE(thumbnail.texture, nullptr);
        EXPECT_NE(thumbnail.texture, MenuArt::Loading()) << PicNameOf(*cell);
    }
    const Image& background = *menu->gameObject().GetComponent<Image>();
    const Text& worksLabel = *gallery->works_Text;
    EXPECT_EQ(background.color, MenuColors::For(Theme::Black).background);
    EXPECT_EQ(worksLabel.color, gallery->textNormal);
    // No theme is passed: one call takes the menu from black to white. The references taken above
    // are read again afterwards, so the objects have to be recolored in place.
    resources.SetUITheme();
    EXPECT_EQ(background.color, MenuColors::For(Theme::White).background);
    EXPECT_EQ(worksLabel.color, gallery->textNormal_White);
    // Gallery is the open tab, so its label takes the highlighted color while the works label
    // takes the normal one.
    EXPECT_EQ(gallery->gallery_Text->color, gallery->textHeigth_White);
    EXPECT_EQ(CardOf(*cells[0]).GetComponent<Image>()->color, MenuColors::For(Theme::White).card);
}

}  // namespace
}  // namespace sparvo
