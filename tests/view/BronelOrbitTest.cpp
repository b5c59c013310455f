#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "support/game/PaintingFixture.h"
#include "view/BronelOrbit.h"

namespace sparvo::testing {
namespace {

// A 10 x 10 board, 0.2 apart: blue on the left half, red on the right half. The brush covers
// 0.175 either way while painting, so each sequin stands alone under it.
class Gestures : public PaintingFixture {
protected:
    void SetUp() override {
        PaintingFixture::SetUp();
        SequinDocument document;
        document.sequinSize = 0.14f;
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column < kSide; ++column)
                document.sequins.push_back({{(static_cast<float>(column) - 4.5f) * 0.2f,
                                             (static_cast<float>(row) - 4.5f) * 0.2f},
                                            column < kSide / 2 ? kBlue : kRed,
                                            0});
        screen->autoNext = false;
        Open(document.Write(false));
        orbit = BronelOrbit::Instance();
        ASSERT_NE(orbit, nullptr);
        screen->SelectColor(kBlue);
    }

    Sequin& At(int column, int row) {
        return *screen->sequins[static_cast<size_t>(row * kSide + column)];
    }
    Vector2 ScreenOf(const Sequin& s) {
        const Vector3 p = Camera::Main(w.world())->WorldToScreenPoint(s.transform().position());
        return {p.x, p.y};
    }
    Input& input() { return w->Service<Input>(); }
    // A finger put down and held until the pinch gives up, so that the press begins.
    void Down(Vector2 at) {
        input().PointerDown(1, at);
        w.StepFor(0.1);
    }
    void MoveTo(Vector2 to) {
        input().PointerMove(1, to);
        w.Step();
    }
    void Up(Vector2 at) {
        input().PointerUp(1, at);
        w.Step();
    }
    void Tap(Vector2 at, double held = 0.05) {
        input().PointerDown(1, at);
        w.StepFor(held);
        input().PointerUp(1, at);
        w.Step();
    }
    void ZoomTo(float zoom) {
        orbit->SetZoomAmount(zoom);
        orbit->camMovement->targetZ = zoom;
        w.StepFor(0.1);
    }
    CamMovement& movement() { return *orbit->camMovement; }

    static constexpr int kSide = 10;
    BronelOrbit* orbit = nullptr;
};

TEST_F(Gestures, AStrokeOnTheSelectedColorPaintsOneSequinPerMoveTheNearest) {
    Down(ScreenOf(At(0, 3)));
    EXPECT_TRUE(orbit->painting);
    for (int column = 1; column < 7; ++column) MoveTo(ScreenOf(At(column, 3)));  // into the red
    Up(ScreenOf(At(6, 3)));
    EXPECT_EQ(screen->sequinSequenceArr, (std::vector<int>{31, 32, 33, 34}));
    EXPECT_FALSE(orbit->painting);
    EXPECT_EQ(movement().moveAmount, Vector2{});  // a painting stroke does not pan
}

TEST_F(Gestures, AStrokeThatBeginsElsewherePansTheBoardAndNeverPaints) {
    // Where the sequins are before the board moves.
    std::vector<Vector2> row;
    for (int column = 0; column < kSide; ++column) row.push_back(ScreenOf(At(column, 3)));
    Down(row[7]);  // a red sequin: not the selected color
    EXPECT_FALSE(orbit->painting);
    MoveTo(row[5]);  // the first move only marks where the drag is
    EXPECT_EQ(movement().moveAmount, Vector2{});
    MoveTo(row[3]);  // over blue sequins now
    MoveTo(row[1]);
    Up(row[1]);
    EXPECT_TRUE(screen->sequinSequenceArr.empty());
    // Dragged left by four columns: the board follows the finger, the rig goes right.
    EXPECT_NEAR(movement().moveAmount.x, 0.8f, 0.02f);
    EXPECT_NEAR(movement().moveAmount.y, 0, 1e-4f);
}

TEST_F(Gestures, NoPaintWithoutMovementOrWhileTwoFingersWork) {
    const Vector2 at = ScreenOf(At(1, 1));
    Down(ScreenOf(At(0, 1)));
    ASSERT_TRUE(orbit->painting);
    orbit->isPanMove = true;
    MoveTo(at);
    orbit->isPanMove = false;
    orbit->isScaleChange = true;
    MoveTo(ScreenOf(At(2, 1)));
    orbit->isScaleChange = false;
    EXPECT_TRUE(screen->sequinSequenceArr.empty());
    MoveTo(ScreenOf(At(2, 1)));  // no delta
    EXPECT_TRUE(screen->sequinSequenceArr.empty());
    MoveTo(ScreenOf(At(3, 1)));
    EXPECT_EQ(screen->sequinSequenceArr, (std::vector<int>{13}));
}

TEST_F(Gestures, TapsPaintWithANoteOrShakeAndLongPressesDoNeither) {
    // In the general view a tap does nothing.
    ASSERT_TRUE(orbit->IsGeneralView());
    Tap(ScreenOf(At(2, 2)));
    EXPECT_TRUE(screen->sequinSequenceArr.empty());

    ZoomTo(orbit->paintZoomAmount);
    said.clear();
    Tap(ScreenOf(At(2, 2)));
    EXPECT_EQ(screen->sequinSequenceArr, (std::vector<int>{22}));
    EXPECT_EQ(std::count(said.begin(), said.end(), "note"), 1);

    w.StepFor(1);  // the sequin has landed
    Transform& sprite = At(2, 2).sequinSR->transform();
    Tap(ScreenOf(At(2, 2)));
    EXPECT_EQ(screen->sequinSequenceArr.size(), 1u);
    EXPECT_GT(sprite.localPosition().Magnitude(), 1e-4f);  // shaking

    // The press begins once the pinch gives up (0.08 s), and counts from there.
    Tap(ScreenOf(At(3, 2)), 0.3);
    EXPECT_EQ(screen->sequinSequenceArr.size(), 1u);
}

TEST_F(Gestures, PinchZoomsWithinItsLimitsAboutTheFingers) {
    const Vector2 focus{200, 300};
    const Vector3 under = orbit->ScreenToBoard(focus);
    orbit->scaleGesture.Inject(focus, 1.2f);
    EXPECT_FLOAT_EQ(orbit->zoomAmount, -20 / 1.2f);  // the board grows as the fingers spread
    EXPECT_FLOAT_EQ(movement().targetZ, -20 / 1.2f);
    w.StepFor(0.1);
    const Vector3 after = orbit->ScreenToBoard(focus);
    EXPECT_NEAR(after.x, under.x, 1e-3f);
    EXPECT_NEAR(after.y, under.y, 1e-3f);

    for (int i = 0; i < 40; ++i) orbit->scaleGesture.Inject(focus, 2);
    EXPECT_FLOAT_EQ(orbit->zoomAmount, orbit->maxZoomAmount);
    for (int i = 0; i < 40; ++i) orbit->scaleGesture.Inject(focus, 0.1f);
    EXPECT_FLOAT_EQ(orbit->zoomAmount, orbit->minZoomAmount);
    EXPECT_LE(std::fabs(movement().moveAmount.x), 2);
    EXPECT_LE(std::fabs(movement().moveAmount.y), 2);
}

TEST_F(Gestures, TheWheelZoomsInEvenStepsAboutTheCursorToTheClosestInAboutTenNotches) {
    const Vector2 cursor{200, 300};
    const Vector3 under = orbit->ScreenToBoard(cursor);
    int notches = 0;
    while (orbit->zoomAmount < orbit->maxZoomAmount && notches < 60) {
        const float before = orbit->zoomAmount;
        input().MouseWheel(cursor, 1);
        w.Step();
        ++notches;
        if (orbit->zoomAmount < orbit->maxZoomAmount) {
            EXPECT_NEAR(before / orbit->zoomAmount, 1.25f, 1e-3f) << "notch " << notches;
        }
        const Vector3 now = orbit->ScreenToBoard(cursor);
        EXPECT_NEAR(now.x, under.x, 2e-3f) << "notch " << notches;
        EXPECT_NEAR(now.y, under.y, 2e-3f) << "notch " << notches;
        if (notches == 10) {
            EXPECT_GT(orbit->zoomAmount / orbit->maxZoomAmount, 0.95f);
        }
    }
    EXPECT_GE(notches, 9);
    EXPECT_LE(notches, 11);
    EXPECT_LT(orbit->zoomAmount, orbit->paintZoomAmount * 0.5f);  // past painting, well in
}

TEST_F(Gestures, APinchGrowsTheBoardAsMuchAsTheFingersSpread) {
    ZoomTo(orbit->paintZoomAmount * 2);
    const Vector2 a{100, 250}, b{160, 250}, middle{130, 250};
    const Vector3 under = orbit->ScreenToBoard(middle);
    input().PointerDown(1, a);
    input().PointerDown(2, b);
    for (int step = 1; step <= 6; ++step) {  // from 60 to 120 pixels apart, a little at a time
        const float half = 30 + 5 * static_cast<float>(step);
        input().PointersMove({{1, middle - Vector2{half, 0}}, {2, middle + Vector2{half, 0}}});
        w.Step();
    }
    input().PointerUp(1, middle - Vector2{60, 0});
    input().PointerUp(2, middle + Vector2{60, 0});
    w.Step();
    EXPECT_NEAR(orbit->zoomAmount, orbit->paintZoomAmount, 1e-3f);
    const Vector3 now = orbit->ScreenToBoard(middle);
    EXPECT_NEAR(now.x, under.x, 2e-3f);
    EXPECT_NEAR(now.y, under.y, 2e-3f);
    EXPECT_TRUE(screen->sequinSequenceArr.empty());
}

TEST_F(Gestures, ZoomingFullyOutReturnsToTheCentredGeneralView) {
    const Vector2 centre{135, 240};
    const Vector3 middleOfBoard = orbit->ScreenToBoard(centre);
    for (int i = 0; i < 6; ++i) input().MouseWheel({250, 60}, 1);  // near a corner
    w.Step();
    Down({100, 200});  // on the board between sequins, not on blue: a pan
    MoveTo({110, 210});
    MoveTo({160, 260});
    Up({160, 260});
    ASSERT_GT(movement().moveAmount.Magnitude(), 0.3f);
    for (int i = 0; i < 60 && !orbit->IsGeneralView(); ++i) {
        input().MouseWheel({30, 400}, -1);  // near the opposite corner
        w.Step();
    }
    ASSERT_TRUE(orbit->IsGeneralView());
    EXPECT_NEAR(movement().moveAmount.x, 0, 1e-4f);
    EXPECT_NEAR(movement().moveAmount.y, orbit->modelOffsetY, 1e-4f);
    const Vector3 now = orbit->ScreenToBoard(centre);
    EXPECT_NEAR(now.x, middleOfBoard.x, 1e-3f);
    EXPECT_NEAR(now.y, middleOfBoard.y, 1e-3f);
}

TEST_F(Gestures, ProgrammaticMovesAndTheirClamps) {
    orbit->SetMoveAmount({10, -10});
    EXPECT_EQ(orbit->MoveAmount(), (Vector2{8, -8}));

    // Drags across the whole screen stop the pan at 2.
    for (int i = 0; i < 3; ++i) {
        Down({265, 475});
        MoveTo({260, 470});
        MoveTo({5, 5});
        Up({5, 5});
    }
    EXPECT_FLOAT_EQ(movement().moveAmount.x, 2);
    EXPECT_FLOAT_EQ(movement().moveAmount.y, 2);

    // An automatic zoom asked for twice within its time is made once.
    int raised = 0;
    orbit->OnMoveScaleEvent.Subscribe([&] { ++raised; });
    orbit->AutoScaleGesture(-12, 0.6f);
    orbit->AutoScaleGesture(-5, 0.6f);
    EXPECT_FLOAT_EQ(orbit->zoomAmount, -12);
    EXPECT_EQ(raised, 1);
    w.StepFor(0.7);

    // From the general view the painting zoom, without moving.
    orbit->SetZoomAmount(orbit->minZoomAmount);
    orbit->MoveGeneralView();
    EXPECT_FLOAT_EQ(orbit->zoomAmount, orbit->paintZoomAmount);
    EXPECT_EQ(orbit->MoveAmount(), (Vector2{8, -8}));
    // From elsewhere: the general view, recentred.
    w.StepFor(0.7);
    orbit->MoveGeneralView();
    EXPECT_FLOAT_EQ(orbit->zoomAmount, orbit->minZoomAmount);
    EXPECT_EQ(orbit->MoveAmount(), (Vector2{0, orbit->modelOffsetY}));
    w.StepFor(0.7);
    EXPECT_NEAR(movement().moveAmount.x, 0, 1e-4f);
    EXPECT_NEAR(movement().targetZ, orbit->minZoomAmount, 1e-4f);
}

TEST_F(Gestures, AResetBlocksGesturesUntilItsWaitIsOverAndASecondReplacesTheFirst) {
    ZoomTo(orbit->paintZoomAmount);
    orbit->Reset(BronelOrbit::Move | BronelOrbit::Scale, 0.8f);
    w.StepFor(0.3);
    orbit->Reset(BronelOrbit::Rotate, 0.5f);  // nothing moves, but it waits again
    w.StepFor(0.3);
    EXPECT_TRUE(orbit->resetting());
    Tap(ScreenOf(At(1, 1)));
    orbit->scaleGesture.Inject({100, 100}, 1.5f);
    EXPECT_TRUE(screen->sequinSequenceArr.empty());
    EXPECT_FLOAT_EQ(orbit->zoomAmount, orbit->minZoomAmount);
    w.StepFor(0.3);
    EXPECT_FALSE(orbit->resetting());
    orbit->scaleGesture.Inject({100, 100}, 1.5f);
    EXPECT_GT(orbit->zoomAmount, orbit->minZoomAmount);
}

TEST_F(Gestures, TheRigFollowsTheRequestsAndKeepsItsDepth) {
    Transform& rig = *movement().transform().parent();
    movement().rootOrigPos = {0.5f, 0, 1};
    movement().moveAmount = {1, -1};
    movement().targetZ = -7;
    w.Step();
    EXPECT_EQ(rig.position(), (Vector3{1.5f, -1, 1}));
    EXPECT_NEAR(movement().transform().localPosition().z, -7, 1e-4f);
    movement().AnimSetMoveAmount({0, 0}, 0.5f);
    w.StepFor(0.25);
    movement().StopAnim();
    const Vector2 stopped = movement().moveAmount;
    w.StepFor(0.5);
    EXPECT_EQ(movement().moveAmount, stopped);
    EXPECT_GT(stopped.x, 0);
    EXPECT_LT(stopped.x, 1);
}

}  // namespace
}  // namespace sparvo::testing
