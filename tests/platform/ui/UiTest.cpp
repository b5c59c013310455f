/*
 * Builds small screens from the fixture and checks them by three routes: the rectangles and values
 * that components report, the pixels of the headless screen, and the callbacks that taps, drags
 * and keys set off. Clicks are checked straight after the pointer events, while typed text, clips
 * and tweens are checked after the world has been stepped. Listeners hold test locals by
 * reference, so those locals must outlive the last event sent.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/TransformTweens.h"
#include "platform/input/GestureDispatcher.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTweens.h"

namespace sparvo {
namespace {

using testing::Near;
using testing::UiFixture;
using Ui = UiFixture;

TEST_F(Ui, LayoutFollowsAnchorsPivotAndScale) {
    GameObject& panel = Element("panel", {540, 960}, {800, 400});
    auto& child = w->CreateObject("child", &panel.transform()).AddComponent<RectTransform>();
    // Anchor and pivot are both the top right corner, so the child's corner sits 10 in from the
    // panel's: its right edge is at 930 and its left at 830, its top at 1150 and its bottom at
    // 1100.
    child.Place({1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1});
    EXPECT_EQ(child.CanvasRect(), (Rect{140 + 800 - 110, 760 + 400 - 60, 100, 50}));
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(panel.GetComponent<RectTransform>()->CanvasRect(), (Rect{340, 860, 400, 200}));
    EXPECT_EQ(child.CanvasRect(), (Rect{685, 1030, 50, 25}));  // 830, 1100 scaled about 540, 960
    // The insets run left, bottom, right, top: 800 - 10 - 30 = 760 wide and 400 - 20 - 40 = 340
    // high. size() leaves the panel's scale out, while the screen rectangle below includes it, so
    // the left inset of 10 counts as 5 there.
    child.Stretch(10, 20, 30, 40);
    EXPECT_EQ(child.size(), Vector2(760, 340));
    EXPECT_EQ(child.ScreenRect(),
              (Rect{(540 - 200 + 5) * 0.25f, (960 - 100 + 10) * 0.25f, 380 * 0.25f, 170 * 0.25f}));
}

TEST_F(Ui, AHiddenGroupDrawsNothingAndLetsTapsThrough) {
    Image& box = Box("box", {540, 960}, {400, 400}, {1, 0, 0});
    auto& button = box.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    auto& group = box.gameObject().AddComponent<CanvasGroup>();
    screen.Render();
    EXPECT_TRUE(Near(screen.At(Px({540, 960})), {255, 0, 0, 255}));
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    // The screens' hide: alpha 0 and no input.
    group.alpha = 0;
    group.blocksRaycasts = false;
    group.interactable = false;
    screen.Render();
    EXPECT_TRUE(Near(screen.At(Px({540, 960})), {0, 0, 0, 255}));
    PressGestureRecognizer press;
    int presses = 0;
    // The callback may run for other states of the gesture too; counting Began alone gives one per
    // press.
    press.callback = [&](GestureRecognizer& g) { presses += g.state() == GestureState::Began; };
    w->Service<GestureDispatcher>().Add(press);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 1);  // the board under it got the tap

    // Shown but not interactable: it still takes the tap, and nothing happens.
    group.alpha = 1;
    group.blocksRaycasts = true;
    // interactable is still false from the hidden stage. Since blocksRaycasts is back on, the box
    // stops the tap before it reaches the recognizer, so neither count moves.
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 1);
}

TEST_F(Ui, ChineseAndEnglishTextDraws) {
    auto& text = Element("label", {540, 960}, {1000, 200}).AddComponent<Text>();
    text.text = "亮片 Sequins";
    text.fontSize = 80;
    text.color = Color::White();
    screen.Render();
    const Rect r = text.rectTransform()->ScreenRect();
    // CountDifferent gives the pixels that are not close to white, so the area less that count is
    // the number of nearly white ones. The label covers 250 x 50 pixels.
    const int lit = (static_cast<int>(r.width) * static_cast<int>(r.height)) -
                    screen.CountDifferent(static_cast<int>(r.x), static_cast<int>(r.y),
                                          static_cast<int>(r.width), static_cast<int>(r.height),
                                          {255, 255, 255, 255}, 100);
    EXPECT_GT(lit, 50);
    // The Chinese half alone draws too: glyphs from the CJK font, not empty boxes.
    text.text = "亮片";
    screen.Render();
    // Here the comparison is with the black background, so the count itself is what was drawn. r
    // still holds, as it comes from the element's size and not from its text.
    EXPECT_GT(screen.CountDifferent(static_cast<int>(r.x), static_cast<int>(r.y),
                                    static_cast<int>(r.width), static_cast<int>(r.height),
                                    {0, 0, 0, 255}, 100),
              50);
    EXPECT_GT(text.PreferredSize().x, 100);
}

TEST_F(Ui, ToggleGroupTurnsTheOldOneOffBeforeTheNewOneOn) {
    auto& groupObject = Element("group", {540, 960}, {1080, 300});
    auto& group = groupObject.AddComponent<ToggleGroup>();
    std::vector<std::string> events;
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        Image& face =
            Box("t" + std::to_string(i), {200.0f + 300 * static_cast<float>(i), 960}, {200, 200}, Color::White());
        auto& toggle = face.gameObject().AddComponent<Toggle>();
        toggle.SetGroup(&group);
        // i is captured by value because the loop variable is gone when the events arrive; events
        // is shared by the three listeners.
        toggle.onValueChanged.AddListener(
            [&events, i](bool on) { events.push_back(std::to_string(i) + (on ? " on" : " off")); });
        toggles.push_back(&toggle);
    }
    toggles[0]->SetIsOn(true);
    // The toggles' centres are at x 200, 500 and 800, so this hits the second one.
    Tap({500, 960});
    EXPECT_EQ(events, (std::vector<std::string>{"0 on", "0 off", "1 on"}));
    Tap({500, 960});  // on already, and the group may not be empty
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(events.size(), 3u);
    // The silence covers the toggle that is pushed out as well: toggle 1 goes off without an
    // event.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_EQ(group.ActiveToggle(), toggles[2]);
}

TEST_F(Ui, ButtonsSlidersDropdownsAndInputFields) {
    // The widgets share one canvas, so their heights are kept apart: the button reaches up to 375,
    // the slider lies around 700, the open dropdown list goes down to about 990 and the field
    // starts at 1450.
    Image& face = Box("button", {300, 300}, {300, 150}, Color::White());
    auto& button = face.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    int clicks = 0;
    const int id = button.onClick.AddListener([&] { ++clicks; });
    input().PointerDown(1, Px({300, 300}));
    EXPECT_NE(face.color, Color::White());  // tinted while pressed
    input().PointerUp(1, Px({300, 300}));
    EXPECT_EQ(clicks, 1);
    // The button spans x 150 to 450, so a release at 900 is well outside it.
    Drag({300, 300}, {900, 300});  // lifted elsewhere: no click
    EXPECT_EQ(clicks, 1);
    button.onClick.RemoveListener(id);
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);

    Image& track = Box("slider", {540, 700}, {800, 60}, Color::White());
    auto& slider = track.gameObject().AddComponent<Slider>();
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    float changed = -1;
    slider.onValueChanged.AddListener([&](float v) { changed = v; });
    // The track runs from x 140 to 940. Letting go at 740 is 600 / 800 = 0.75 of the way, which is
    // 7.5 out of 10 and rounds to 8.
    Drag({140, 700}, {540 + 200, 700});
    EXPECT_EQ(slider.value(), 8);
    EXPECT_EQ(changed, 8);

    Image& box = Box("dropdown", {540, 1200}, {600, 100}, Color::White());
    auto& dropdown = box.gameObject().AddComponent<Dropdown>();
    dropdown.options = {"中文", "English"};
    int picked = -1;
    dropdown.onValueChanged.AddListener([&](int v) { picked = v; });
    Tap({540, 1200});
    // An assertion that stops the test, since the tap further down makes sense only with the list
    // open.
    ASSERT_TRUE(dropdown.expanded());
    ASSERT_EQ(dropdown.optionRows().size(), 2u);
    // The box's bottom edge is at 1150 and a row is 80 high, so the second row spans 1070 to 990
    // with its centre at 1030.
    Tap({540, 1200 - 50 - 80 - 40});  // the second row of the list below it
    EXPECT_EQ(picked, 1);
    w.Step();
    EXPECT_FALSE(dropdown.expanded());

    Image& fieldBox = Box("field", {540, 1500}, {600, 100}, Color::White());
    auto& field = fieldBox.gameObject().AddComponent<InputField>();
    // The limit counts characters, not bytes: two Chinese and two Latin letters fill it, though
    // they take 8 bytes in UTF-8. The "cd" typed next is dropped.
    field.characterLimit = 4;
    std::string ended;
    field.onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    Tap({540, 1500});
    EXPECT_TRUE(field.isFocused());
    input().TextEntered("亮片ab");
    w.Step();
    input().TextEntered("cd");
    w.Step();
    EXPECT_EQ(field.text(), "亮片ab");
    input().KeyDown(Key::Backspace);
    w.Step();
    input().KeyUp(Key::Backspace);
    input().KeyDown(Key::Enter);
    w.Step();
    EXPECT_EQ(ended, "亮片a");
    EXPECT_FALSE(field.isFocused());
}

TEST_F(Ui, AnimatorClipsPlayOnTriggersAndTellTheirLengths) {
    GameObject& panel = Element("panel", {540, 960}, {400, 400});
    auto& animator = panel.AddComponent<Animator>();
    animator.AddClip("GamingShow", 0.5f,
                     [](GameObject& o) { return DOScale(o.transform(), 2, 0.5f); });
    animator.AddClip("GamingHide", 0.25f,
                     [](GameObject& o) { return DOScale(o.transform(), 0, 0.25f); });
    animator.MapTrigger("Show", "GamingShow");
    EXPECT_FLOAT_EQ(animator.GetClipLength("GamingShow") + animator.GetClipLength("GamingHide"),
                    0.75f);
    // An unknown clip has length 0 and is not an error.
    EXPECT_EQ(animator.GetClipLength("Missing"), 0);
    animator.SetTrigger("Show");
    // 0.6 seconds outlast the clip's 0.5, so the scale has reached its end value exactly.
    w.StepFor(0.6, 0.1);
    EXPECT_EQ(panel.transform().localScale(), Vector3(2, 2, 2));
    // No trigger is mapped under this name; it is the name of the clip itself.
    animator.SetTrigger("GamingHide");
    w.Step(0.1);
    animator.Play("GamingShow");  // stops the hide
    w.StepFor(0.6, 0.1);
    EXPECT_EQ(panel.transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(Ui, ElementsTweenTheirPlaceSizeColorAndAlpha) {
    Image& image = Box("box", {100, 100}, {50, 50}, Color::White());
    auto& group = image.gameObject().AddComponent<CanvasGroup>();
    RectTransform& rect = *image.rectTransform();
    // Linear easing makes the values at half time plain midpoints: x goes from 100 to 300 and
    // stands at 200, the width from 50 to 150 and stands at 100.
    DOAnchorPos(rect, {300, 100}, 1)->SetEase(Ease::Linear);
    DOSizeDelta(rect, {150, 50}, 1)->SetEase(Ease::Linear);
    DOFade(group, 0, 1)->SetEase(Ease::Linear);
    DOColor(image, Color(0, 0, 0), 1)->SetEase(Ease::Linear);
    w.Step(0.5);
    EXPECT_EQ(rect.anchoredPosition, Vector2(200, 100));
    EXPECT_EQ(rect.sizeDelta, Vector2(100, 50));
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_FLOAT_EQ(image.color.r, 0.5f);
    // The tweens were started on three different components, yet they are found through the object
    // that owns them. They are still running at half time, so the count is 4.
    EXPECT_EQ(w->tweens().KillTweens(image.gameObject()), 4);
}

}  // namespace
}  // namespace sparvo
