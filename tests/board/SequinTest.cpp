/*
 * Follows one sequin through its life: set up as a dot, painted with or without the fly-in,
 * glinting on a timer, reset and painted again. Make copies the template, and the copy creates its
 * sprite, star and particle burst at first use. Painting starts a glint timer, and the timers of a
 * sequin share its repeatingCount, which ends them at ten. World time moves only when a test steps
 * it, so the waits below are worked out from the longest delay a timer can draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/AuthorLookChoice.h"
#include "board/PaletteToggles.h"
#include "board/Sequin.h"
#include "board/SequinArt.h"
#include "board/SequinTemplate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/TransformTweens.h"
#include "platform/render/RenderTweens.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

class Sequins : public ::testing::Test {
protected:
    void SetUp() override { templateObject = &SequinTemplate::Build(w.world()); }

    // Copies are switched on before SetUp, and their order of -3 is what the tests look for. The
    // world owns the sequin, so the reference is good until the object is destroyed.
    Sequin& Make(Color color = {1, 0, 0}) {
        Sequin& s = w->Instantiate(*templateObject->GetComponent<Sequin>());
        s.gameObject().SetActive(true);
        s.transform().SetLocalScale({0.2f, 0.2f, 0.2f});
        s.SetUp(color, -3);
        return s;
    }
    // The turn about the view axis, in (-180, 180].
    static float TurnZ(const Quaternion& q) { return Mathf::DeltaAngle(0, q.EulerAngles().z); }

    HeadlessWorld w{11};
    GameObject* templateObject = nullptr;
};

TEST_F(Sequins, SetUpGivesColorOrderAndParticleGradient) {
    Sequin& s = Make({0, 0, 1});
    // Going through the arrow creates the part if the copy does not have it yet, so these lines
    // see the color and order that were given before the sprite existed.
    EXPECT_EQ(s.sequinSR->color, Color(0, 0, 1));
    EXPECT_EQ(s.sequinSR->sortingOrder, -3);
    EXPECT_EQ(s.dotSR->sortingOrder, -3);
    EXPECT_EQ(s.highLightColor, Color(0, 0, 1));
    EXPECT_TRUE(s.particle->colorOverLifetimeEnabled);
    EXPECT_EQ(s.particle->colorOverLifetime.colorKeys()[0].color, Color(0, 0, 1));
    EXPECT_FALSE(s.sequinSR->gameObject().activeSelf());
    EXPECT_FALSE(s.isPainted);
}

TEST_F(Sequins, ACopyMakesItsSpriteStarAndBurstOnlyWhenFirstUsedWithWhatWasSetMeanwhile) {
    Sequin& s = Make({0, 0, 1});
    // There is no sprite to change yet. The look is remembered and must show up on the sprite when
    // painting creates it.
    s.SetSequinMat(6, false);
    w.Step();
    EXPECT_EQ(s.transform().childCount(), 0);
    EXPECT_EQ(templateObject->transform().childCount(), 3);  // the template keeps its own

    s.PaintWithoutMoveAnim();
    ASSERT_EQ(s.transform().childCount(), 1);
    // IfMade looks without creating. The arrow would make the part and so spoil a check that it is
    // still missing.
    const SpriteRenderer* sprite = s.sequinSR.IfMade();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->gameObject().name(), "SequinSprite");
    EXPECT_TRUE(sprite->gameObject().activeSelf());
    EXPECT_EQ(sprite->color, Color(0, 0, 1));
    EXPECT_EQ(sprite->sortingOrder, -3);
    EXPECT_EQ(sprite->sprite, SequinArt::LoadSprite("SequinMats/AO6"));
    EXPECT_EQ(sprite->sharedMaterial(), SequinArt::LoadMaterial("SequinMats/mat6"));

    EXPECT_EQ(s.starFlash_Renderer.IfMade(), nullptr);  // the star waits for its first glint
    s.RepeatingStarFlash();
    ASSERT_NE(s.starFlash_Renderer.IfMade(), nullptr);
    EXPECT_TRUE(s.starFlash_Renderer->gameObject().activeSelf());

    EXPECT_EQ(s.particle.IfMade(), nullptr);
    s.Shake();
    ASSERT_NE(s.particle.IfMade(), nullptr);
    EXPECT_EQ(s.particle->colorOverLifetime.colorKeys()[0].color, Color(0, 0, 1));
    EXPECT_TRUE(s.particle->isPlaying());
    // Sprite, star and burst, each made by its own first use, bring the copy to the three children
    // the template has.
    EXPECT_EQ(s.transform().childCount(), 3);
}

TEST_F(Sequins, TheFlyInEndsLandedWithTheStarAndATimer) {
    Sequin& s = Make();
    w.Step();
    s.Paint();
    EXPECT_TRUE(s.isPainted);
    EXPECT_EQ(s.sequinSR->sortingLayerName(), "sequinUp");
    EXPECT_NE(s.sequinSR->transform().localPosition(), Vector3());  // it starts away from its place
    // One second in steps of a sixtieth is enough for the flight to end and the sequin to drop
    // back from the layer sequinUp to sequin.
    w.StepFor(1.0, 1.0 / 60);
    EXPECT_EQ(s.sequinSR->sortingLayerName(), "sequin");
    EXPECT_FALSE(s.dotSR->enabled());
    EXPECT_FALSE(s.isColoring);
    // Home, give or take the landing shake, which may start a moment before the move ends.
    EXPECT_LT(s.sequinSR->transform().localPosition().Magnitude(), 0.05f);
    EXPECT_NEAR(s.sequinSR->transform().localScale().x, 1, 1e-4f);
    EXPECT_TRUE(s.starFlash_Renderer->gameObject().activeSelf());
    EXPECT_TRUE(s.particle->gameObject().activeSelf());  // the landing burst
    EXPECT_EQ(s.runningGlintTimers(), 1);
}

TEST_F(Sequins, GlintsStopAfterTenAndAReplayedSequinGlintsOnceMore) {
    Sequin& s = Make();
    w.Step();
    s.PaintWithoutMoveAnim();
    EXPECT_TRUE(s.sequinSR->gameObject().activeSelf());
    EXPECT_FALSE(s.particle->gameObject().activeSelf());  // restored: no burst
    // The first glint comes within 120 seconds and the others follow at half that delay, so the
    // tenth is due after at most 120 + 9 * 60 = 660 seconds. The limit of 800 steps leaves room
    // and still ends the loop if the timer never stops.
    for (int i = 0; i < 800 && s.runningGlintTimers() > 0; ++i) w.Step(1);
    EXPECT_EQ(s.repeatingCount, 10);
    EXPECT_EQ(s.runningGlintTimers(), 0);
    w.StepFrames(200, 1);
    EXPECT_EQ(s.repeatingCount, 10);

    // Reset brings back the dot and hides the sprite but keeps isPainted and the glint count. The
    // next timer therefore starts at ten, and its first glint makes eleven and ends it.
    s.ResetSequin();
    EXPECT_TRUE(s.dotSR->enabled());
    EXPECT_FALSE(s.sequinSR->gameObject().activeSelf());
    EXPECT_TRUE(s.isPainted);
    s.PaintWithoutMoveAnim();
    w.StepFrames(300, 1);
    EXPECT_EQ(s.repeatingCount, 11);
    EXPECT_EQ(s.runningGlintTimers(), 0);
}

TEST_F(Sequins, TheFirstGlintComesAfterTheDrawnDelayAndTheNextEveryHalfOfIt) {
    Sequin& s = Make();
    w.Step();
    s.PaintWithoutMoveAnim();
    const double painted = w->time().time();
    // A glint is noticed up to one step late, so the gap between two can be off by a step either
    // way; the checks allow two. The loop covers 20000 * 0.02 = 400 seconds, and the third glint
    // is due after at most 120 + 60 + 60 = 240.
    constexpr double kStep = 0.02;
    std::vector<double> glints;
    for (int i = 0; i < 20000 && glints.size() < 3; ++i) {
        const int before = s.repeatingCount;
        w.Step(kStep);
        if (s.repeatingCount != before) glints.push_back(w->time().time() - painted);
    }
    ASSERT_EQ(glints.size(), 3u);
    EXPECT_LE(glints[0], 120 + kStep);
    EXPECT_NEAR(glints[1] - glints[0], glints[0] / 2, 2 * kStep);
    EXPECT_NEAR(glints[2] - glints[1], glints[0] / 2, 2 * kStep);
}

// The timers run on the sequin as a routine of its own would: they end when its object goes
// inactive (and do not come back with it) or is destroyed; a copy starts without any.
TEST_F(Sequins, GlintTimersEndWithTheirSequinAndAreNotCopied) {
    // Of the six sequins, number 0 is hidden and shown again, number 1 is destroyed and number 2
    // is copied. Numbers 2 to 5 keep their timers and have to reach ten.
    std::vector<Sequin*> board;
    for (int i = 0; i < 6; ++i) {
        board.push_back(&Make());
        w.Step();
        board.back()->PaintWithoutMoveAnim();
    }
    Sequin& hidden = *board[0];
    hidden.gameObject().SetActive(false);
    EXPECT_EQ(hidden.runningGlintTimers(), 0);
    hidden.gameObject().SetActive(true);
    w->Destroy(board[1]->gameObject());
    // The Step completes the destruction, after which board[1] points at nothing usable; the loop
    // at the end starts from 2.
    w.Step();
    Sequin& copy = w->Instantiate(*board[2]);
    EXPECT_EQ(copy.runningGlintTimers(), 0);
    EXPECT_EQ(board[2]->runningGlintTimers(), 1);

    // Longer than the 660 seconds within which a tenth glint must come, so a count still at zero
    // means that no timer is running.
    w.StepFrames(700, 1);
    EXPECT_EQ(hidden.repeatingCount, 0);
    EXPECT_EQ(copy.repeatingCount, 0);
    for (size_t i = 2; i < board.size(); ++i) {
        EXPECT_EQ(board[i]->repeatingCount, 10) << i;
        EXPECT_EQ(board[i]->runningGlintTimers(), 0) << i;
    }
}

// A replay paints a sequin again while its first timer still runs: both run, and the tenth
// glint ends both.
TEST_F(Sequins, ARepaintAddsATimerAndTheTenthGlintEndsThemAll) {
    Sequin& s = Make();
    w.Step();
    s.PaintWithoutMoveAnim();
    // Reset does not stop the running timer, which is why painting again makes two.
    s.ResetSequin();
    s.PaintWithoutMoveAnim();
    EXPECT_EQ(s.runningGlintTimers(), 2);
    w.StepFrames(700, 1);
    EXPECT_EQ(s.repeatingCount, 10);
    EXPECT_EQ(s.runningGlintTimers(), 0);
}

TEST_F(Sequins, AGlintTurnsGrowsAndBlinksTheStar) {
    Sequin& s = Make();
    w.Step();
    s.PaintWithoutMoveAnim();
    s.RepeatingStarFlash();
    Transform& star = s.starFlash_Renderer->transform();
    EXPECT_NEAR(star.localPosition().Magnitude(), 0.331f, 1e-4f);
    // The star is fully visible 0.2 seconds into a glint and clear again by 0.45, the sum of the
    // two waits.
    w.StepFor(0.2, 0.05);
    EXPECT_NEAR(s.starFlash_Renderer->color.a, 1, 1e-3f);
    w.StepFor(0.25, 0.05);
    EXPECT_NEAR(s.starFlash_Renderer->color.a, 0, 1e-3f);
    EXPECT_GE(star.localScale().x, 4);
    EXPECT_LE(star.localScale().x, 7);
    // Clear between glints, the star is out of the drawing until the next one.
    EXPECT_FALSE(star.gameObject().activeSelf());
    s.RepeatingStarFlash();
    EXPECT_TRUE(star.gameObject().activeSelf());
    w.StepFor(0.2, 0.05);
    EXPECT_NEAR(s.starFlash_Renderer->color.a, 1, 1e-3f);
}

TEST_F(Sequins, LooksTheirTurnsAndAMissingLook) {
    Sequin& s = Make();
    w.Step();
    struct Selector : AuthorLookChoice {
        int look = 3;
        std::optional<int> AuthorLook() const override { return look; }
    } selector;
    // The world asks this very object each time, so changing look further down takes effect
    // without providing it again.
    w->Provide<AuthorLookChoice>(selector);
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(TurnZ(s.ranRotation()), 45, 1e-2);
    selector.look = 0;
    // Look 0 turns at random within 25 degrees to either side. TurnZ reads an angle of 335 as -25,
    // so the absolute value covers both directions.
    for (int i = 0; i < 20; ++i) EXPECT_LE(std::fabs(TurnZ(s.ranRotation())), 25.01f);

    s.SetSequinMat(6, false);
    EXPECT_EQ(s.sequinSR->sprite, SequinArt::LoadSprite("SequinMats/AO6"));
    EXPECT_EQ(s.sequinSR->sharedMaterial(), SequinArt::LoadMaterial("SequinMats/mat6"));
    const auto sprite = s.sequinSR->sprite;
    // An unknown look leaves one warning and the old sprite in place.
    s.SetSequinMat(22, false);
    EXPECT_EQ(w.log().Count("not find the mat", LogLevel::Warning), 1);
    EXPECT_EQ(s.sequinSR->sprite, sprite);

    // A new look with a flash: only a painted sequin shakes and bursts.
    s.SetSequinMat(1, true);
    EXPECT_FALSE(s.particle->gameObject().activeSelf());
    s.PaintWithoutMoveAnim();
    s.SetSequinMat(2, true);
    EXPECT_TRUE(s.particle->gameObject().activeSelf());
    EXPECT_TRUE(s.particle->isPlaying());
}

TEST_F(Sequins, TheSelectedColorLightsTheDotWithItsNumber) {
    Sequin& s = Make({0, 1, 0});
    w.Step();
    s.ColoringDot(true, 7);
    EXPECT_TRUE(s.isColoring);
    EXPECT_EQ(s.dotSR->color, Color(0, 1, 0));
    EXPECT_EQ(s.dotSR->sortingLayerName(), "sequinDotUp");
    EXPECT_EQ(s.dotSR->sprite, s.colorDotSprite);
    EXPECT_EQ(s.dotSR->sharedMaterial()->shading(), Shading::Number);
    EXPECT_EQ(s.dotSR->sharedMaterial()->GetInt("_Number"), 7);

    // The tween would run for a second. Switching the dot off has to stop it, or the next step
    // would pull the color on toward yellow and away from defaultColor.
    DOColor(*s.dotSR, Color(1, 1, 0), 1);
    w.Step(0.1);
    s.ColoringDot(false, -1);
    w.Step(0.1);
    EXPECT_EQ(s.dotSR->color, s.defaultColor);  // the tween was stopped
    EXPECT_EQ(s.dotSR->sortingLayerName(), "sequinDot");
    EXPECT_EQ(s.dotSR->sharedMaterial(), s.dotMatUnite);
    EXPECT_EQ(s.dotSR->sprite, SequinArt::DotWhite());
}

TEST_F(Sequins, TheFlyInStartsAtThePaletteToggleWhenThereIsOne) {
    // Gives the same toggle place whatever the color, so the start of the flight is known to be
    // (3, -4, 0).
    struct Palette : PaletteToggles {
        std::optional<PaletteToggle> Find(Color) const override {
            return PaletteToggle{{3, -4, 0}, nullptr};
        }
    } palette;
    w->Provide<PaletteToggles>(palette);
    Sequin& s = Make();
    w.Step();
    s.Paint();
    EXPECT_LT((s.sequinSR->transform().position() - Vector3(3, -4, 0)).Magnitude(), 0.06f);
    w.Step();
    // One step later the sprite has left the toggle and x is falling toward the sequin's own
    // place.
    EXPECT_LT(s.sequinSR->transform().position().x, 3);
}

TEST_F(Sequins, ShakesAndHighlightsBurstTheParticles) {
    struct Host : Behaviour<Host> {};
    Sequin& s = Make();
    w.Step();
    // The highlight keeps the particles looping while it runs, so it must switch looping off again
    // at its end, which comes within 1.05 seconds.
    s.StartRoutine(s.HighlightShake());
    EXPECT_TRUE(s.particle->isPlaying());
    EXPECT_TRUE(s.particle->looping);
    w.StepFor(1.05, 0.05);
    EXPECT_FALSE(s.particle->isPlaying());
    EXPECT_FALSE(s.particle->looping);
    s.StartRoutine(s.FAShake());
    w.StepFor(0.2, 0.05);
    EXPECT_FALSE(s.particle->isPlaying());
}

}  // namespace
}  // namespace sparvo
