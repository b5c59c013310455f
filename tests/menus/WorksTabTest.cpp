/*
 * Walks through the works tab as a player would: the list, the pop-up of a work, its deletion and
 * the daily task. Leave() plays the part of the painting screen by storing progress and handing
 * the record to WorksUI, which fills the grid. Taps then go through the scene, with time stepped
 * after those that open or close a pop-up. What came of them is read from the scene, from
 * PlayerPrefs and from the templates the recording painting screen was asked to open.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menus/TaskManager.h"
#include "menus/WorkItem.h"
#include "menus/WorksUI.h"
#include "platform/ui/Text.h"

namespace sparvo {
namespace {

using testing::MenuFixture;

class WorksTab : public MenuFixture {
protected:
    const std::string kPath = "Canvas/MenuUI/";
    // The path starts below the menu object, unlike those for Object(), which start with kPath. A
    // missing object counts as not shown, and only the object's own flag is read, not those of its
    // parents.
    bool Shows(const std::string& path) {
        const Transform* found = menu->gameObject().transform().Find(path);
        return found && found->gameObject().activeSelf();
    }
    std::string PicNameOf(GameObject& cell) {
        return cell.GetComponent<WorkItem>()->itemData->picName;
    }
    // The painting screen lists a template when the player leaves it.
    void Leave(const std::string& picName, float completion, bool complete = false) {
        Started(picName, completion, complete);
        WorksUI::Instance()->AddWorkData(Record(picName));
    }
};

TEST_F(WorksTab, ListsStartedAndFinishedPicturesNewestFirstAndReopensThem) {
    Build(Catalog({{"rose"}, {"tulip"}, {"fern"}}));
    Tap(Object(kPath + "TabBar/WorksTab"));
    EXPECT_TRUE(Shows("Works/Text"));  // no works yet
    EXPECT_TRUE(WorkCells().empty());

    Leave("rose", 0.3f);
    Leave("tulip", 1, true);
    Leave("rose", 0.5f);  // listed once
    w.Step();
    EXPECT_FALSE(Shows("Works/Text"));
    // Rose was listed first and tulip after it. Leaving rose again adds no second cell and does
    // not move it up, so the order is tulip, rose.
    std::vector<GameObject*> cells = WorkCells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(PicNameOf(*cells[0]), "tulip");
    EXPECT_EQ(PicNameOf(*cells[1]), "rose");
    EXPECT_TRUE(CardOf(*cells[0]).transform().Find("Complete")->gameObject().activeSelf());
    EXPECT_FALSE(CardOf(*cells[0]).transform().Find("ProgressBG")->gameObject().activeSelf());
    EXPECT_TRUE(CardOf(*cells[1]).transform().Find("ProgressBG")->gameObject().activeSelf());

    // The finished one offers restart and share; share opens it.
    Tap(CardOf(*cells[0]));
    w.StepFor(0.4);
    ASSERT_TRUE(Shows("WorkOnClickPopUp"));
    EXPECT_TRUE(Shows("WorkOnClickPopUp/Box/RestartGroup"));
    EXPECT_FALSE(Shows("WorkOnClickPopUp/Box/ContinueGroup"));
    Tap(Object(kPath + "WorkOnClickPopUp/Box/RestartGroup/ShareButton"));
    w.StepFor(0.6);
    EXPECT_EQ(painting.opened, std::vector<std::string>{"tulip"});
    // The menu has to be back in front before the next card can be tapped.
    BackFromPainting();

    // The one under way goes on from where it was.
    Tap(CardOf(*WorkCells().at(1)));
    w.StepFor(0.4);
    Tap(Object(kPath + "WorkOnClickPopUp/Box/ContinueGroup/ContinueButton"));
    w.StepFor(0.6);
    EXPECT_EQ(painting.opened, (std::vector<std::string>{"tulip", "rose"}));
    // Going on keeps what is stored under the picture's name.
    EXPECT_EQ(PlayerPrefs::GetString("rose"), "0,1");
}

TEST_F(WorksTab, DeletingAWorkForgetsItAndEmptiesTheGrid) {
    Build(Catalog({{"rose"}}));
    Leave("rose", 0.3f);
    Tap(Object(kPath + "TabBar/WorksTab"));
    Tap(CardOf(*WorkCells().at(0)));
    w.StepFor(0.4);
    Tap(Object(kPath + "WorkOnClickPopUp/Box/DeleteButton"));
    w.StepFor(0.4);
    // The delete button only asks; the work goes when the second pop-up is confirmed.
    EXPECT_EQ(gallery->title_Text->text, "删除?");
    Tap(Object(kPath + "ConfimPopUp/Box/ConfimButton"));
    w.StepFor(0.6);
    EXPECT_TRUE(painting.opened.empty());
    // The progress is stored under the bare picName, so deleting the work has to remove that key.
    EXPECT_FALSE(PlayerPrefs::HasKey("rose"));
    EXPECT_TRUE(WorkCells().empty());
    EXPECT_TRUE(Shows("Works/Text"));
    EXPECT_FALSE(Shows("WorkOnClickPopUp"));
    EXPECT_FALSE(Shows("ConfimPopUp"));
    EXPECT_EQ(PlayerPrefs::GetInt("ItemHasColoringrose"), 1);  // touched: no badge comes back
}

TEST_F(WorksTab, TheDailyTaskCountsTwoFinishedPicturesAndPaysThreeFindToolsOnce) {
    Build(Catalog({{"rose"}}));
    Tap(Object(kPath + "TabBar/WorksTab"));
    TaskManager& task = *TaskManager::Instance();
    GameObject& button = Object(kPath + "Works/TaskPanel/TaskButton");
    EXPECT_EQ(task.taskCountText->text, "   0/2");
    EXPECT_EQ(task.taskText->text, "去完成");
    Tap(button);  // go on: the gallery
    EXPECT_EQ(gallery->menuUIType, MenuUISource::gallery);
    Tap(Object(kPath + "TabBar/WorksTab"));

    // Three pictures are reported, but the count stops at the two the task asks for.
    for (int finished = 0; finished < 3; ++finished) task.UpdateCurCount();
    EXPECT_EQ(PlayerPrefs::GetInt("taskID_0"), 2);
    EXPECT_EQ(task.taskCountText->text, "   2/2");
    EXPECT_EQ(task.taskText->text, "领取");
    const float rest = task.moveImage->anchoredPosition.x;
    EXPECT_EQ(rest, 0);

    Tap(button);
    // The player has one tool before the reward, and the task adds three.
    EXPECT_EQ(PlayerPrefs::GetInt("FindToolNumber"), 1 + 3);
    EXPECT_EQ(task.taskText->text, "已领取");
    Tap(button);
    // Neither a second tap nor another picture may pay again. The key holds the count up to 2 and
    // then 3 once the reward is taken, and a paid task hides its panel.
    task.UpdateCurCount();  // another finished picture
    EXPECT_EQ(PlayerPrefs::GetInt("FindToolNumber"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("taskID_0"), 3);
    EXPECT_FALSE(Shows("Works/TaskPanel"));
}

}  // namespace
}  // namespace sparvo
