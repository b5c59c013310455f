#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "UiFixture.h"
#include "platform/render/DrawRecording.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace sparvo {
namespace {

using testing::Near;
using testing::UiFixture;
using PaintWalk = UiFixture;

constexpr float kScreenHeight = 480;

// The box, in screen pixels from the bottom left, that a frame's vertices of one color cover.
std::optional<Rect> BoxOf(const DrawRecording& frame, Color color) {
    const auto channel = [](float c) { return static_cast<uint8_t>(std::lround(c * 255)); };
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    bool found = false;
    for (const auto& call : frame.calls) {
        for (const auto& v : call.vertices) {
            if (v.r != channel(color.r) || v.g != channel(color.g) || v.b != channel(color.b))
                continue;
            found = true;
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, kScreenHeight - v.y);
            y1 = std::max(y1, kScreenHeight - v.y);
        }
    }
    if (!found) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The walk down the canvas works each rectangle out from its parent's; every element must land
// exactly where its own rectangle, resolved up its parents, says it is, frame after frame.
TEST_F(PaintWalk, ElementsDrawWhereTheirOwnRectanglesSay) {
    GameObject& popIn = Box("pop-in", {540, 960}, {800, 600}, {1, 0, 0}).gameObject();
    popIn.GetComponent<RectTransform>()->pivot = {0.25f, 0.75f};
    Image& inner = Box("inner", {100, 100}, {200, 100}, {0, 1, 0}, &popIn.transform());
    inner.transform().SetLocalScale({1.5f, 0.5f, 1});
    Image& stretched = Box("stretched", {0, 0}, {0, 0}, {0, 0, 1}, &inner.transform());
    stretched.rectTransform()->Stretch(10, 5, 20, 15);
    // An object with no rectangle between two that have one.
    GameObject& plain = w->CreateObject("plain", &popIn.transform());
    Image& underPlain = Box("under plain", {300, 400}, {120, 80}, {1, 1, 0}, &plain.transform());
    // A canvas inside the canvas, at its own scale.
    GameObject& nested = Element("nested", {540, 960}, {100, 100});
    nested.AddComponent<Canvas>().referenceResolution = {540, 960};
    Image& inNested = Box("in nested", {200, 300}, {100, 60}, {1, 0, 1}, &nested.transform());
    inNested.type = Image::Type::Filled;
    inNested.fillAmount = 0.5f;
    auto& label = Element("label", {60, 40}, {600, 120}, &inner.transform()).AddComponent<Text>();
    label.text = "Sequins";
    label.fontSize = 60;
    label.color = {0, 1, 1};

    const auto expectPlaced = [&](const char* when) {
        SCOPED_TRACE(when);
        DrawRecording frame;
        screen.device().RecordInto(&frame);
        screen.Render();
        screen.device().RecordInto(nullptr);
        for (const Image* image : std::vector<const Image*>{popIn.GetComponent<Image>(), &inner,
                                                            &stretched, &underPlain}) {
            SCOPED_TRACE(image->gameObject().name());
            EXPECT_EQ(BoxOf(frame, image->color), image->rectTransform()->ScreenRect());
        }
        Rect half = inNested.rectTransform()->ScreenRect();
        half.width *= 0.5f;
        EXPECT_EQ(BoxOf(frame, inNested.color), half);
        const Rect textBox = label.rectTransform()->ScreenRect();
        const std::optional<Rect> drawn = BoxOf(frame, label.color);
        ASSERT_TRUE(drawn);
        EXPECT_NEAR(drawn->center().x, textBox.center().x, 0.5f);
        EXPECT_NEAR(drawn->center().y, textBox.center().y, 0.5f);
    };
    expectPlaced("first frame");
    popIn.transform().SetLocalScale({0.5f, 0.8f, 1});
    popIn.GetComponent<RectTransform>()->anchoredPosition = {400, 700};
    inner.rectTransform()->sizeDelta = {260, 140};
    expectPlaced("after the parents moved and scaled");
}

// A hidden group skips its branch; a mask clips its branch to its own rectangle only.
TEST_F(PaintWalk, GroupsAndMasksCoverTheirBranchOnly) {
    GameObject& window = Element("window", {540, 960}, {400, 400});
    window.AddComponent<RectMask2D>();
    Box("inside", {200, 200}, {1000, 100}, {1, 0, 0}, &window.transform());
    Image& after = Box("after", {100, 100}, {1000, 100}, {0, 1, 0});
    GameObject& hidden = Element("hidden", {540, 400}, {200, 200});
    hidden.AddComponent<CanvasGroup>().alpha = 0;
    Box("in hidden", {100, 100}, {100, 100}, {0, 0, 1}, &hidden.transform());

    DrawRecording frame;
    screen.device().RecordInto(&frame);
    screen.Render();
    screen.device().RecordInto(nullptr);
    EXPECT_EQ(BoxOf(frame, {0, 0, 1}), std::nullopt);
    EXPECT_EQ(BoxOf(frame, after.color), after.rectTransform()->ScreenRect());
    EXPECT_TRUE(Near(screen.At(Px({345, 960})), {255, 0, 0, 255}));  // inside the window
    EXPECT_TRUE(Near(screen.At(Px({335, 960})), {0, 0, 0, 255}));    // just left of it
}

}  // namespace
}  // namespace sparvo
