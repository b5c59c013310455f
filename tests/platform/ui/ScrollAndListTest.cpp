/*
 * Drives a scroll rect and a list view with simulated drags and checks where the content comes to
 * rest. The fixture builds a masked view 1000 units high, with 3000 units of content hanging from
 * its top edge, so a larger y shows what lies further down. The list test uses the same content,
 * whose height the list then sets from its row count.
 */
#include <map>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace sparvo {
namespace {

using testing::UiFixture;

class Scrolling : public UiFixture {
protected:
    Scrolling() {
        viewport = &Element("view", {540, 960}, {800, 1000});
        viewport->AddComponent<Image>().color = Color(0.2f, 0.2f, 0.2f);
        viewport->AddComponent<RectMask2D>();
        scroll = &viewport->AddComponent<ScrollRect>();
        GameObject& c = w->CreateObject("content", &viewport->transform());
        content = &c.AddComponent<RectTransform>();
        // Both anchors lie on the view's top edge and the pivot on the content's, so y 0 means
        // scrolled to the top, and the width is the view's 800 plus 0.
        content->Place({0, 1}, {1, 1}, {0, 0}, {0, 3000}, {0.5f, 1});
        scroll->content = content;
    }
    GameObject* viewport = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(Scrolling, ADragMovesTheContentAndItGlidesAndSpringsBack) {
    Drag({540, 600}, {540, 1000});
    // It follows the finger from where the drag began, one step (50) past the press.
    EXPECT_NEAR(content->anchoredPosition.y, 350, 1);
    const float released = content->anchoredPosition.y;
    w.StepFrames(5);
    EXPECT_GT(content->anchoredPosition.y, released);  // gliding on
    w.StepFrames(300);
    const float rest = content->anchoredPosition.y;
    w.Step();
    EXPECT_EQ(content->anchoredPosition.y, rest);

    scroll->SetNormalizedPosition({0, 1});
    EXPECT_EQ(content->anchoredPosition.y, 0);
    Drag({540, 1000}, {540, 700});  // pulled down past the top
    EXPECT_LT(content->anchoredPosition.y, 0);
    EXPECT_GT(content->anchoredPosition.y, -300);  // resisting
    w.StepFrames(120);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
    EXPECT_EQ(scroll->ScrollRange().y, 2000);
}

TEST_F(Scrolling, TheListMakesOnlyTheRowsOnScreenAndReusesThem) {
    GameObject& row = Element("row", {0, 0}, {800, 200});
    row.AddComponent<Text>();
    auto& list = viewport->AddComponent<ListView>();
    list.scrollRect = scroll;
    list.AddTemplate("Row", row);
    std::map<int, int> asked;
    list.Init(100, [&](ListView& l, int index) {
        ++asked[index];
        GameObject* item = l.NewListItem("Row");
        item->GetComponent<Text>()->text = std::to_string(index);
        return item;
    });
    EXPECT_EQ(list.shownItems().size(), 5u);  // 1000 units of view, 200 a row
    // Keyed by index, so this counts the different rows asked for, not the calls.
    EXPECT_EQ(asked.size(), 5u);
    EXPECT_EQ(content->sizeDelta.y, 20000);

    Drag({540, 500}, {540, 1300});  // scroll down by 800: four rows further
    w.StepFrames(2);
    scroll->StopMovement();
    w.Step();
    const int first = list.shownItems().begin()->first;
    // The drag loses its first step of 100 and covers 700, so the glide must carry it past 800,
    // where rows 0 to 3 have left the view.
    EXPECT_GE(first, 4);
    // A view of 1000 touches six rows of 200 when the top one is partly cut off.
    EXPECT_LE(list.shownItems().size(), 6u);
    EXPECT_LE(list.rowsMade(), 7);  // rows that left were handed out again
    EXPECT_EQ(list.shownItems().at(first)->GetComponent<Text>()->text, std::to_string(first));

    list.SetListItemCount(3);
    EXPECT_EQ(list.shownItems().size(), 3u);
    // Three rows are 600 high, less than the view, so the content returns to the top.
    EXPECT_EQ(content->anchoredPosition.y, 0);
    asked.clear();
    list.RefreshAllShownItems();
    EXPECT_EQ(asked.size(), 3u);
}

}  // namespace
}  // namespace sparvo
