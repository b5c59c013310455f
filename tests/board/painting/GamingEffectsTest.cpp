/*
 * Checks the effects that play over a painted picture: lamp and flashing area, the start and
 * completion banners, and the star's glints. A test stores a painting order, opens a document and
 * steps the world's clock, then looks at which objects are active or which sequins burst. The
 * order matters, because the saved sequins are restored by the opening and the effects work on
 * painted sequins. Timing checks advance simulated time in small steps and wait for nothing in
 * real time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/SequinDocument.h"
#include "board/painting/BannerBurst.h"
#include "board/painting/GamingEffects.h"
#include "board/painting/StarFlash.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/ui/CanvasGroup.h"
#include "support/game/PaintingFixture.h"

namespace sparvo::testing {
namespace {

class Effects : public PaintingFixture {
protected:
    static inline const Color kYellow = Color(1, 0.9f, 0.1f, 1);

    void SetUp() override {
        PaintingFixture::SetUp();
        Transform* holder = screen->transform().Find("GamingEffects");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use effects
        // without checking it for null.
        ASSERT_NE(holder, nullptr);
        effects = holder->gameObject().GetComponent<GamingEffects>();
        ASSERT_NE(effects, nullptr);
        // Makes the scene's own GamingEffects the one the painting screen finds, so that
        // completing a picture by painting reaches the object under test.
        w->Provide<PaintingEffects>(*effects);
    }

    // Eight sequins: 4 and 7 red, 1 and 2 blue, the rest yellow.
    static std::string EffectDocument(int type, const std::vector<Color>& effectColors,
                                      const std::vector<int>& lamp) {
        const std::vector<Color> colors{kYellow, kBlue,   kBlue,   kYellow,
                                        kRed,    kYellow, kYellow, kRed};
        SequinDocument document;
        document.sequinSize = 0.14f;
        for (size_t i = 0; i < colors.size(); ++i)
            document.sequins.push_back({{static_cast<float>(i) * 0.3f - 1, 0}, colors[i], 0});
        document.effectType = type;
        document.lamp = lamp;
        for (Color c : effectColors) document.effectColors.push_back({c});
        return document.Write(false);
    }

    // IfMade can give null for a sequin that has no particle system yet; that counts as not
    // bursting.
    bool Bursting(int index) const {
        const ParticleSystem* burst =
            screen->sequins[static_cast<size_t>(index)]->particle.IfMade();
        return burst && burst->isPlaying();
    }

    // Runs the effect and notes each sequin whose burst starts, with the time it started.
    std::vector<std::pair<int, double>> Run(double seconds) {
        // Without this pause a burst left over from opening or painting would be noted as one of
        // the effect's own.
        w.StepFor(2);  // whatever painting set off has died down
        std::vector<bool> was(screen->sequins.size());
        std::vector<std::pair<int, double>> started;
        const double start = w->time().time();
        effects->FlashingAreaSetUp();
        // Looks first and steps afterwards, so a burst that begins in FlashingAreaSetUp itself is
        // noted at time 0. Half a second takes about 100 looks.
        for (double t = 0; t < seconds; t += 0.005) {
            for (size_t i = 0; i < was.size(); ++i) {
                const bool now = Bursting(static_cast<int>(i));
                // Notes the change from still to playing, so a burst that lasts over many steps is
                // listed once, while one that stops and starts again is listed again.
                if (now && !was[i])
                    started.emplace_back(static_cast<int>(i), w->time().time() - start);
                was[i] = now;
            }
            w.Step(0.005);
        }
        return started;
    }

    static std::vector<int> Order(const std::vector<std::pair<int, double>>& started) {
        std::vector<int> order;
        for (const auto& [index, when] : started) order.push_back(index);
        return order;
    }

    GamingEffects* effects = nullptr;
};

TEST_F(Effects, TheLampChasesThePaintedSequinsColorByColorInLampOrder) {
    struct Case {
        std::string painted;
        std::vector<int> bursts;
    };
    // The effect colors come first and the lamp order decides within a color: from 4, 1, 7, 2 the
    // reds 4 and 7 go before the blues 1 and 2. In the second case 7 is not painted and is passed
    // over without ending the chase.
    for (const Case& c : {Case{"4,1,7,2", {4, 7, 1, 2}}, Case{"4,1,2", {4, 1, 2}}}) {
        SCOPED_TRACE(c.painted);
        prefs.SetString("lamp", c.painted);
        Open(EffectDocument(2, {kRed, kBlue}, {4, 1, 7, 2}), "lamp");
        const auto started = Run(0.5);
        EXPECT_EQ(Order(started), c.bursts);
        // Each start is seen up to one 0.005 s step late, so the gap between two of them may be
        // off by about that much; 0.011 leaves room for it.
        for (size_t i = 1; i < started.size(); ++i)
            EXPECT_NEAR(started[i].second - started[i - 1].second, GamingEffects::kLampStep, 0.011);
    }
}

TEST_F(Effects, AFlashingAreaHighlightsOnePaintedSequinOfTheFirstEffectColorThatHasOne) {
    struct Case {
        std::string painted;
        std::vector<Color> colors;
        int highlighted;
    };
    // Green is not in the picture; in the second case no red sequin is painted yet.
    for (const Case& c : {Case{"1,7,4", {kGreen, kRed}, 7}, Case{"2,1", {kRed, kBlue}, 2}}) {
        SCOPED_TRACE(c.painted);
        prefs.SetString("flash", c.painted);
        Open(EffectDocument(1, c.colors, {}), "flash");
        const auto started = Run(0.5);
        ASSERT_EQ(Order(started), std::vector<int>{c.highlighted});
        EXPECT_TRUE(Bursting(c.highlighted)) << "the highlight lasts a second";
        // 0.5 s of the run and 0.6 s here make 1.1 s, just past the highlight's second.
        w.StepFor(0.6);
        EXPECT_FALSE(Bursting(c.highlighted));
    }
}

TEST_F(Effects, ALampIndexOutsideTheBoardEndsTheRunThere) {
    prefs.SetString("lamp", "4,7,1,2");
    // The board has indexes 0 to 7. The lamp stops at 99, so 7, 1 and 2 stay still although they
    // are painted and in the effect's colors.
    Open(EffectDocument(2, {kRed, kBlue}, {4, 99, 7, 1, 2}), "lamp");
    EXPECT_EQ(Order(Run(0.5)), std::vector<int>{4});
}

TEST_F(Effects, TheStartBannerGreetsAPictureOnceItsBarsAreIn) {
    GameObject& banner = *effects->startBanner;
    Open(Document({kBlue, kRed}));  // steps 2.5 s: the bars are in, the banner is up
    const float shown =
        Animator::SumOfClipLengths(banner.GetComponent<Animator>(), {"StartBannerShow"});
    ASSERT_GT(shown, 0.5f);
    EXPECT_TRUE(banner.activeSelf());
    // The banner was already up before this wait, so one whole clip length is enough for it to be
    // gone.
    w.StepFor(shown);
    EXPECT_FALSE(banner.activeSelf());

    // The picture has a single sequin and index 0 is saved, which makes it complete from the
    // start.
    prefs.SetString("done", "0");
    Open(Document({kBlue}), "done");  // complete when opened: no greeting
    EXPECT_FALSE(banner.activeSelf());
}

TEST_F(Effects, CompletingByPaintingShowsTheBannerAndBurstsThenGoesOn) {
    // A fixed seed gives the bursts the same random places on every run.
    Random::InitState(7);
    Open(Document({kBlue, kRed}));
    GameObject& banner = effects->completeBanner_Ani->gameObject();
    screen->PaintSequin(*screen->sequins[0]);
    screen->PaintSequin(*screen->sequins[1]);
    EXPECT_TRUE(screen->isToShare);
    // The banner is due between 0.85 s and 0.95 s after the last sequin; the two checks close in
    // on that delay from both sides.
    w.StepFor(0.85);
    EXPECT_FALSE(banner.activeSelf());
    w.StepFor(0.1);
    EXPECT_TRUE(banner.activeSelf());
    EXPECT_TRUE(effects->completeBannerEffect->activeSelf());

    // Each burst comes on in turn, somewhere in the bursts' area.
    const float bannerShow =
        Animator::SumOfClipLengths(effects->completeBanner_Ani.Get(), {"CompleteBannerShow"});
    // The extra 0.02 s puts each look just after a burst has come on. The loop then steps by each
    // burst's own duration, so this small lead is kept from one burst to the next.
    w.StepFor(bannerShow + 0.02);
    for (const Ref<BannerBurst>& burst : effects->completeEffects) {
        ASSERT_TRUE(burst->gameObject().activeSelf());
        const Vector2 at = burst->gameObject().GetComponent<RectTransform>()->anchoredPosition;
        EXPECT_GE(at.x, -300);
        EXPECT_LT(at.x, 300);
        EXPECT_GE(at.y, -450);
        EXPECT_LT(at.y, 800);
        w.StepFor(burst->duration);
    }
    // The last duration has run out, so the banner is already hiding, but the replay has to wait
    // until the hiding is over as well.
    EXPECT_EQ(effects->completeBanner_Ani->currentClip(), "CompleteBannerHide");
    EXPECT_FALSE(screen->replaying);
    w.StepFor(0.5);
    EXPECT_FALSE(banner.activeSelf());
    EXPECT_FALSE(effects->completeEffects.front()->gameObject().activeSelf());
    // Hiding must leave the alpha at 1, or the banner would be active but invisible the next time
    // it is shown.
    EXPECT_EQ(banner.GetComponent<CanvasGroup>()->alpha, 1) << "ready for next time";
    EXPECT_FALSE(effects->completing());
    EXPECT_TRUE(screen->replaying) << "the replay follows the effect";
}

TEST_F(Effects, AnAlreadyCompletePictureSkipsBannerAndBursts) {
    Open(Document({kBlue}));
    GameObject& banner = effects->completeBanner_Ani->gameObject();
    // The argument is false here, for a picture that was not just finished by painting. The second
    // call returns true as well and must not start another run.
    EXPECT_TRUE(effects->PlayCompleteEffect(false));
    EXPECT_TRUE(effects->PlayCompleteEffect(false)) << "a second ask joins the first";
    // 0.95 s is when the banner is up after completing by painting; here the replay is already
    // running by then.
    w.StepFor(0.95);
    EXPECT_FALSE(banner.activeSelf());
    EXPECT_FALSE(effects->completing());
    EXPECT_TRUE(screen->replaying) << "straight on to the replay";
}

TEST(StarFlashTest, BlinksOnlyOnceStartedAndStopsDark) {
    HeadlessWorld w;
    GameObject& object = w->CreateObject("Star");
    SpriteRenderer& star = object.AddComponent<SpriteRenderer>();
    // Set to visible by hand, so that the check for 0 after one step shows that StarFlash itself
    // darkens it.
    star.color.a = 1;
    StarFlash& flash = object.AddComponent<StarFlash>();
    w.Step();
    EXPECT_EQ(star.color.a, 0);
    // 130 s is longer than the two minutes in which a first glint is due, so a star that blinked
    // without FlashAnim would be caught.
    w.StepFor(130, 0.1);
    EXPECT_EQ(flash.glints(), 0);
    flash.FlashAnim();
    double waited = 0;
    // Stops in the very step that brings the glint, so the position is read while it is fresh and
    // the waits below count from it. The limit of 121 s keeps a star that never glints from
    // looping forever.
    while (flash.glints() == 0 && waited < 121) {
        w.Step(0.05);
        waited += 0.05;
    }
    ASSERT_EQ(flash.glints(), 1) << "the first within two minutes";
    const Vector3 at = star.transform().localPosition();
    // The angle is left open; what is fixed is the distance of 0.331 from the parent's origin.
    EXPECT_NEAR(std::sqrt(at.x * at.x + at.y * at.y), 0.331f, 1e-3);
    w.StepFor(60, 0.05);
    EXPECT_EQ(flash.glints(), 1);
    // With the 60 s before, this makes 121 s since the first glint: nothing within the first
    // minute, and the second one no later than two minutes, with a second to spare.
    w.StepFor(61, 0.05);
    EXPECT_EQ(flash.glints(), 2) << "the next one to two minutes later";
    flash.StopFlash();
    EXPECT_EQ(star.color.a, 0);
    // Long enough for at least two more glints if StopFlash only darkened the star without ending
    // its timer.
    w.StepFor(300, 0.1);
    EXPECT_EQ(flash.glints(), 2);
}

}  // namespace
}  // namespace sparvo::testing
