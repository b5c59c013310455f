/*
 * Feeds strokes to the paint panel as board points and checks where sequins appear, where they
 * vanish and when the cap stops them. The panel reads color, cap and eraser mode from the creation
 * screen and adds to its list of sequins, so the tests set the one and read the other. A stroke is
 * BeginStroke, any number of StrokeStep calls and EndStroke.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/CameraSequinDotDetect.h"
#include "board/SequinTemplate.h"
#include "creation/CreationUI.h"
#include "creation/PaintPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "support/HeadlessWorld.h"

namespace sparvo::testing {
namespace {

// The creation screen's state and its painting surface over a board, without the screen's
// controls: strokes are given as board points, frame by frame.
class PaintPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        GameObject& board = w->CreateObject("SequinMove");
        auto& builder = w.Spawn<CameraSequinDotDetect>("CameraSequinDotDetect");
        builder.sequinTemplate = &SequinTemplate::Build(w.world());
        builder.sequinMove = &board.transform();
        screen = &w.Spawn<CreationUI>("CreationUI");
        // A stroke without a color places nothing, so every test but one needs this.
        screen->curColor = Color(1, 0, 0, 1);
        panel = &w.Spawn<PaintPanel>("PaintPanel");
        panel->creation = screen;
        GameObject& ball = w->CreateObject("Ball");
        // A sphere collider of the usual radius 0.5 scaled by 0.3 gives the eraser its radius of
        // 0.15.
        ball.transform().SetLocalScale({0.3f, 0.3f, 0.3f});
        panel->ball = &ball.AddComponent<SphereCollider>();
        w.Step();
    }
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    // A straight stroke along x from 0, the finger seen at each of these distances in turn.
    void StrokeAlongX(const std::vector<float>& seen) {
        // The point of BeginStroke counts too: it gets the first sequin, so the steps only add to
        // it.
        panel->BeginStroke({0, 0, 0});
        for (float x : seen) {
            panel->StrokeStep({x, 0, 0});
            w.Step();
        }
        panel->EndStroke();
    }

    std::vector<float> PlacedX() const {
        std::vector<float> xs;
        // Skips references whose sequin is gone, so erased ones are not read.
        for (const Ref<Sequin>& s : screen->sequins)
            if (s.Get()) xs.push_back(s->transform().position().x);
        return xs;
    }

    PreferenceStore prefs{":memory:"};
    HeadlessWorld w;
    CreationUI* screen = nullptr;
    PaintPanel* panel = nullptr;
};

TEST_F(PaintPanelTest, StrokesPlaceSequinsAtTheSpacingAtAnyFingerSpeed) {
    struct Case {
        const char* name;
        std::vector<float> seen;
    };
    // The same path of 1.1 cut in different ways. Sequins belong at 0, 0.2, ..., 1.0, which makes
    // six; ending at 1.1 keeps rounding from deciding about the last one.
    const Case cases[] = {
        {"one frame", {1.1f}},
        {"0.1 a frame", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.1f}},
        {"0.15 a frame", {0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f, 1.05f, 1.1f}},
        {"uneven", {0.05f, 0.61f, 0.62f, 1.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list, so PlacedX reads only this case's sequins.
        screen->sequins.clear();
        StrokeAlongX(c.seen);
        const std::vector<float> xs = PlacedX();
        ASSERT_EQ(xs.size(), 6u);
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], 0.2f * static_cast<float>(i), 1e-4f);
    }
}

TEST_F(PaintPanelTest, TheSecondSequinComesWhenThePathReachesTheSpacing) {
    panel->BeginStroke({0, 0, 0});
    panel->StrokeStep({0.15f, 0, 0});
    EXPECT_EQ(screen->SequinCount(), 1);
    // The path passes 0.2 on its way to 0.3, and the sequin goes to 0.2 and not to the finger. The
    // 0.15 from the step before must therefore carry over.
    panel->StrokeStep({0.3f, 0, 0});
    ASSERT_EQ(screen->SequinCount(), 2);
    EXPECT_NEAR(PlacedX()[1], 0.2f, 1e-5f);
}

TEST_F(PaintPanelTest, TheCapStopsAStrokeAndIsLoggedAtMostOncePerSecond) {
    screen->allCount = 5;
    StrokeAlongX({0.2f, 0.4f, 0.6f});  // 4 sequins
    ASSERT_EQ(screen->SequinCount(), 4);
    StrokeAlongX({0.3f, 3.0f});  // a long stroke places the fifth and stops
    EXPECT_EQ(screen->SequinCount(), 5);
    // Leaves out whatever the strokes before have logged.
    w.log().Clear();
    // Ten refused strokes, 0.05 s apart, cover half a second and may log one message.
    for (int i = 0; i < 10; ++i) {
        panel->BeginStroke({1, 1, 0});
        panel->EndStroke();
        w.Step(0.05);
    }
    EXPECT_EQ(screen->SequinCount(), 5);
    EXPECT_EQ(w.log().Count("亮片已达上限"), 1);
    // A further second passes the limit, so the next refused stroke is logged again, already in
    // BeginStroke.
    w.StepFor(1.0);
    panel->BeginStroke({1, 1, 0});
    EXPECT_EQ(w.log().Count("亮片已达上限"), 2);
}

TEST_F(PaintPanelTest, WithNoColorAStrokePlacesNothing) {
    screen->curColor.reset();
    // With a color this path of 1.5 would place eight sequins.
    StrokeAlongX({0.5f, 1.5f});
    EXPECT_EQ(screen->SequinCount(), 0);
}

TEST_F(PaintPanelTest, TheEraserRemovesTheSequinsItsBallPassesOverAndNoOthers) {
    StrokeAlongX({2.1f});  // 0, 0.2, ..., 2.0 along y = 0
    ASSERT_EQ(screen->SequinCount(), 11);
    screen->erasing = true;  // the ball (radius 0.15) passes 0.1 above them, from 0.3 to 1.2
    panel->BeginStroke({0.3f, 0.1f, 0});
    // One step of 0.9 is three times the ball's width, so the ball must be swept along the path;
    // testing only its ends would leave the sequins in the middle.
    panel->StrokeStep({1.2f, 0.1f, 0});
    panel->EndStroke();
    w.Step();
    for (float x : PlacedX()) EXPECT_TRUE(x < 0.1f || x > 1.3f) << x;
    // At 0.1 above the row the ball reaches sqrt(0.15² - 0.1²), about 0.11, past each end. That
    // takes the six from 0.2 to 1.2 and leaves 0, 1.4, 1.6, 1.8 and 2.0.
    EXPECT_EQ(screen->SequinCount(), 5);
}

}  // namespace
}  // namespace sparvo::testing
