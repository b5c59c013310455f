/*
 * Drives the painting screen through taps, strokes and stepped time, and checks the look switcher,
 * its adverts, the look hint, the tips and the sparkle trails by what ends up on screen and in the
 * stored preferences. The Looks fixture puts FakeAdverts behind both advert interfaces, so a
 * watched advert is two separate steps: a tap makes the looks ask for it, and the test then raises
 * completed or closed by hand. Choices and unlocks travel from one picture to the next through
 * prefs, which is why many tests leave a picture, step two seconds and open another. FirstLook
 * runs on a separate fixture, because its stored look has to be in place before the base fixture
 * is set up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/SequinArt.h"
#include "board/painting/LightABtest.h"
#include "board/painting/LookAdverts.h"
#include "board/painting/LooksArt.h"
#include "board/painting/PaintingAdverts.h"
#include "board/painting/PaintingArt.h"
#include "board/painting/ParticleBrush.h"
#include "board/painting/ParticlePanel.h"
#include "board/painting/SequinSwitch.h"
#include "board/painting/SequinSwitchNewIcon.h"
#include "board/painting/SequinSwitchTeach.h"
#include "board/painting/TipsInfo.h"
#include "board/painting/ToggleSequinSwitch.h"
#include "catalog/ResMgr.h"
#include "catalog/screens/ScreenBase.h"
#include "catalog/screens/UIController.h"
#include "platform/render/Camera.h"
#include "support/game/PaintingFixture.h"

namespace sparvo::testing {
namespace {

// Look numbers double as sprite numbers: look 3 is drawn with "SequinMats/AO3". In these tests
// this one needs an advert while adverts are on, and kNiuKouF can be chosen freely.
constexpr int kStarD = 3;
constexpr int kNiuKouF = 5;

// The advert policy as the looks see it: adverts on or off, an advert ready or not, and the
// reward and close events raised by the test.
struct FakeAdverts : PaintingAdverts, LookAdverts {
    bool adsOn = true;
    bool ready = true;
    int type = kNormalReward;
    int shown = 0;
    // Neither event carries data, so a listener has to ask RewardType whose advert has just ended.
    Event<> completed, closed;

    bool ShouldShowADS() const override { return adsOn; }
    Event<>* OnWatchRewardedCompleted() override { return &completed; }
    bool IsAvailableRewardVideo() const override { return ready; }
    // Records the request and raises nothing. The looks therefore stay in the state between
    // request and reward until the test invokes completed or closed.
    void ShowRewarded(int rewardType) override {
        type = rewardType;
        ++shown;
    }
    int RewardType() const override { return type; }
    void SetRewardType(int rewardType) override { type = rewardType; }
    Event<>* OnCloseRewardVideo() override { return &closed; }
};

// The painting screen with the real look switcher and the brush, over fake adverts.
class Looks : public PaintingFixture {
protected:
    // The base SetUp comes first, as the switcher's instance is looked up right after it. The
    // adverts must be provided before the switcher is turned off and on, because enabling is the
    // moment it subscribes; in the other order the test's events would not reach it.
    void SetUp() override {
        PaintingFixture::SetUp();
        looks = SequinSwitch::Instance();
        ASSERT_NE(looks, nullptr);
        w->Provide<PaintingLooks>(*looks);
        w->Provide<PaintingAdverts>(adverts);
        w->Provide<LookAdverts>(adverts);
        looks->SetEnabled(false);  // listens again, to the fake's events
        looks->SetEnabled(true);
    }

    // Eight sequins in alternating colors, so one stroke paints 12.5 % of the picture and
    // neighbours 0 and 1 differ in color. The hint tests count on both the size and the
    // percentage.
    const std::string picture = Document({kBlue, kRed, kBlue, kRed, kBlue, kRed, kBlue, kRed});

    void OpenPanel() { TapAt(ScreenCenterOf("BtnSequin")); }
    void TapLook(int look) { TapAt(ScreenCenterOf("Look" + std::to_string(look))); }
    // Neither lookup is checked for null, so the look must have a toggle in the panel, in the
    // range 0 to SequinArt::kLooks - 1.
    ToggleSequinSwitch& LookToggle(int look) {
        return *w->Find("Look" + std::to_string(look))->GetComponent<ToggleSequinSwitch>();
    }
    // A missing object counts as not shown, and so does an active one under an inactive parent.
    bool Shown(const std::string& name) {
        const GameObject* object = w->Find(name);
        return object && object->activeInHierarchy();
    }
    bool OfferShown() const { return looks->textureRewardPopUp->activeSelf(); }
    // The look every board sequin is drawn with, or -1 when they differ.
    int BoardLook() {
        // -2 means no sequin has been examined yet, and it is also the result for an empty board.
        // With looks 5, 5, 3 found goes from -2 to 5, stays 5, and the third sequin returns -1. A
        // sprite that belongs to no look gives -1 as well.
        int found = -2;
        for (const Ref<Sequin>& s : screen->sequins) {
            const SpritePtr sprite = s->sequinSR.Get()->sprite;
            int look = -1;
            for (int n = 0; n < SequinArt::kLooks; ++n)
                if (sprite == SequinArt::LoadSprite("SequinMats/AO" + std::to_string(n))) look = n;
            if (found != -2 && look != found) return -1;
            found = look;
        }
        return found;
    }

    FakeAdverts adverts;
    SequinSwitch* looks = nullptr;
};

// Follows one choice through the board, the switcher, the stored preference and a second opening,
// with another picture in between to show that the choice does not spread.
TEST_F(Looks, EachPictureReopensInTheLookChosenForIt) {
    Open(picture, "a");
    EXPECT_EQ(BoardLook(), SequinSwitch::kDefaultLook);
    OpenPanel();
    EXPECT_EQ(looks->PanelAlpha(), 1);
    TapLook(kNiuKouF);
    EXPECT_EQ(BoardLook(), kNiuKouF);
    EXPECT_EQ(looks->SwitcherLook(), kNiuKouF);
    TapBack();  // a tap beside the panel closes it
    EXPECT_EQ(looks->PanelAlpha(), 0);
    // The panel is closed by now, so this second tap leaves the picture. The steps after it let
    // the screen finish closing before the preference is read.
    TapBack();
    w.StepFor(2);
    // The key ends in the picture's name. The fallback -1 is no look, so an unwritten key cannot
    // pass for a choice.
    EXPECT_EQ(prefs.GetInt("SelectedMat_a", -1), kNiuKouF);

    Open(picture, "b");
    EXPECT_EQ(BoardLook(), SequinSwitch::kDefaultLook);
    TapBack();
    w.StepFor(2);
    Open(picture, "a");
    EXPECT_EQ(BoardLook(), kNiuKouF);
    EXPECT_TRUE(LookToggle(kNiuKouF).toggle->isOn());
    EXPECT_TRUE(LookToggle(kNiuKouF).selectImg->gameObject().activeSelf());
    EXPECT_FALSE(LookToggle(SequinSwitch::kDefaultLook).toggle->isOn());
    // The player's default look is never changed by a choice.
    EXPECT_EQ(prefs.GetInt("SequinSwitch", -1), SequinSwitch::kDefaultLook);
}

TEST_F(Looks, AStoredLookThatIsNoLookGivesTheDefault) {
    // The player's default is set to a look other than kDefaultLook, so the checks below tell a
    // fallback to the stored default from one to the built-in constant.
    prefs.SetInt("SequinSwitch", kNiuKouF);
    const std::vector<std::pair<const char*, std::function<void()>>> stored{
        {"too large", [&] { prefs.SetInt("SelectedMat_pic", 22); }},
        {"negative", [&] { prefs.SetInt("SelectedMat_pic", -3); }},
        {"not a number", [&] { prefs.SetString("SelectedMat_pic", "StarD"); }},
    };
    for (const auto& [what, store] : stored) {
        SCOPED_TRACE(what);
        store();
        looks->SetSequinType("pic");
        EXPECT_EQ(looks->curSequinMatAB, kNiuKouF);
    }
}

// Walks the whole unlock: the tap opens the offer, the watch button requests the advert, and only
// the completed event changes the board, stores the unlock and removes the badge.
TEST_F(Looks, ARewardLookIsLockedUntilItsAdvertIsWatchedToTheEnd) {
    Open(picture, "a");
    OpenPanel();
    EXPECT_TRUE(LookToggle(kStarD).rewardicon->gameObject().activeSelf());
    EXPECT_FALSE(LookToggle(kNiuKouF).rewardicon->gameObject().activeSelf());

    TapLook(kStarD);
    EXPECT_TRUE(OfferShown());
    EXPECT_EQ(BoardLook(), SequinSwitch::kDefaultLook);  // the board waits for the advert
    EXPECT_EQ(screen->exitState, ExitState::Unlock_Texture);

    TapAt(ScreenCenterOf("WatchButton"));
    EXPECT_EQ(adverts.shown, 1);
    EXPECT_EQ(adverts.type, LookAdverts::kTextureReward);
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(BoardLook(), SequinSwitch::kDefaultLook);

    adverts.completed.Invoke();
    EXPECT_EQ(BoardLook(), kStarD);
    // This key holds the look's name but no picture name, which is what lets the unlock count in
    // picture "b" below.
    EXPECT_EQ(prefs.GetInt("HasWatchRewardStarD"), 1);
    EXPECT_EQ(prefs.GetInt("showedPopUp"), 1);
    EXPECT_FALSE(LookToggle(kStarD).rewardicon->gameObject().activeSelf());
    // The reward type goes back to normal once the reward is taken, so a later completed event is
    // not read as another look unlock.
    EXPECT_EQ(adverts.type, LookAdverts::kNormalReward);
    // The first unlock says what was won, once.
    EXPECT_TRUE(TipsInfo::Instance()->Showing());

    // Unlocked for every picture in this A/B group.
    TapBack();
    w.StepFor(2);
    Open(picture, "b");
    OpenPanel();
    EXPECT_FALSE(LookToggle(kStarD).rewardicon->gameObject().activeSelf());
    TapLook(kStarD);
    EXPECT_EQ(BoardLook(), kStarD);
    // Still the one advert from picture "a": the second choice of the look asked for none.
    EXPECT_EQ(adverts.shown, 1);
}

TEST_F(Looks, InThePerPictureGroupAnUnlockHoldsForThatPictureOnly) {
    prefs.SetString("ab_0325_textureunlock", "ab_0325_textureunlock_a");
    prefs.SetInt("showedPopUp", 1);  // the offer was accepted before: the advert comes at once
    Open(picture, "a");
    OpenPanel();
    TapLook(kStarD);
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(adverts.shown, 1);
    adverts.completed.Invoke();
    // In this group the picture's name sits inside the key: "HasWatchReward" + "a" + "StarD". The
    // shared key must stay absent, or picture "b" would be unlocked too.
    EXPECT_EQ(prefs.GetInt("HasWatchRewardaStarD"), 1);
    EXPECT_FALSE(prefs.HasKey("HasWatchRewardStarD"));
    TapBack();
    w.StepFor(2);

    Open(picture, "b");
    OpenPanel();
    EXPECT_TRUE(LookToggle(kStarD).rewardicon->gameObject().activeSelf());
    TapLook(kStarD);
    EXPECT_EQ(adverts.shown, 2);
    // The second advert was requested but its completed event is not raised, so picture "b" keeps
    // its default look.
    EXPECT_EQ(BoardLook(), SequinSwitch::kDefaultLook);
}

TEST_F(Looks, RefusingOrBreakingOffTheAdvertKeepsThePreviousLook) {
    Open(picture, "a");
    OpenPanel();
    // A free look other than the default is chosen first, so that going back to the previous look
    // can be told from going back to the default.
    TapLook(kNiuKouF);
    TapLook(kStarD);
    TapAt(ScreenCenterOf("LaterButton"));
    w.StepFor(0.5);
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(BoardLook(), kNiuKouF);
    EXPECT_TRUE(LookToggle(kNiuKouF).toggle->isOn());
    EXPECT_FALSE(LookToggle(kStarD).toggle->isOn());

    TapLook(kStarD);
    TapAt(ScreenCenterOf("WatchButton"));
    // Closed without completed is an advert broken off before its end: no reward, and the toggle
    // returns to the look the board still wears.
    adverts.closed.Invoke();
    EXPECT_EQ(BoardLook(), kNiuKouF);
    EXPECT_TRUE(LookToggle(kNiuKouF).toggle->isOn());
    EXPECT_EQ(adverts.type, LookAdverts::kNormalReward);
    // A later reward of another feature leaves the looks alone.
    adverts.type = 3;
    // Raises the same event that unlocks a look, but under a foreign reward type. The looks must
    // check the type before they act, or this would unlock StarD for nothing.
    adverts.completed.Invoke();
    EXPECT_EQ(BoardLook(), kNiuKouF);
    EXPECT_FALSE(prefs.HasKey("HasWatchRewardStarD"));
}

TEST_F(Looks, NoAdvertReadyShowsThePromptAndKeepsTheOfferOpen) {
    adverts.ready = false;
    Open(picture, "a");
    OpenPanel();
    TapLook(kStarD);
    TapAt(ScreenCenterOf("WatchButton"));
    // Availability is asked before the advert is requested, so ShowRewarded is not reached and the
    // offer stays up.
    EXPECT_EQ(adverts.shown, 0);
    EXPECT_TRUE(OfferShown());
    EXPECT_EQ(BoardLook(), SequinSwitch::kDefaultLook);
}

TEST_F(Looks, WithAdvertsOffEveryLookIsFreeAndUnbadged) {
    adverts.adsOn = false;
    Open(picture, "a");
    OpenPanel();
    for (int look = 0; look < SequinArt::kLooks; ++look)
        EXPECT_FALSE(LookToggle(look).rewardicon->gameObject().activeSelf()) << look;
    TapLook(kStarD);
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(BoardLook(), kStarD);
    // The unlock is stored even though no advert ran, under the same key a watched advert writes.
    EXPECT_EQ(prefs.GetInt("HasWatchRewardStarD"), 1);
}

TEST_F(Looks, OverTheShareScreenTheSwitcherHangsFromTheTopMirroredAndWhite) {
    Open(picture, "a");
    OpenPanel();
    TapLook(kNiuKouF);
    looks->HideSequinSwitch();
    // Taken while the switcher still belongs to the painting screen. It is the reference for both
    // later checks: higher than this over the share screen, and back within one unit of it in the
    // next picture.
    const float bottomY = ScreenCenterOf("ScrollBg").y;
    ScreenBase* share = UIController::AsScreen(UIController::Instance()->shareUI);
    ASSERT_NE(share, nullptr);
    screen->Hide();
    share->Show();
    w.StepFor(1);
    ASSERT_NE(looks->shareSequinImg.Get(), nullptr);
    // The look chosen on the painting screen, number 5, carries over to the share screen's own
    // sequin image.
    EXPECT_EQ(looks->shareSequinImg->sprite, SequinArt::LoadSprite("SequinMats/AO5"));

    w->Use<PaintingLooks>().ShowSwitcher(true);
    EXPECT_TRUE(looks->overShare());
    // A negative y scale turns the panel's background upside down, which is the mirroring; the
    // next picture must bring the sign back to positive.
    EXPECT_LT(looks->scrollBg->transform().localScale().y, 0);
    EXPECT_EQ(Hex(looks->sequinImg->color), Hex(Color::White()));
    EXPECT_GT(ScreenCenterOf("ScrollBg").y, bottomY);
    EXPECT_NEAR(ScreenCenterOf("ScrollBg").y, ScreenCenterOf("SequinView").y, 1);
    // The painting screen behind is hidden, yet the looks take the player's taps.
    TapLook(kStarD);
    EXPECT_TRUE(OfferShown());
    TapAt(ScreenCenterOf("WatchButton"));
    adverts.completed.Invoke();
    EXPECT_EQ(BoardLook(), kStarD);
    EXPECT_EQ(looks->shareSequinImg->sprite, SequinArt::LoadSprite("SequinMats/AO3"));
    TapBack();  // beside the panel
    EXPECT_EQ(looks->PanelAlpha(), 0);
    share->Hide();
    // A look chosen over the share screen is stored for the picture just as one chosen while
    // painting.
    EXPECT_EQ(prefs.GetInt("SelectedMat_a", -1), kStarD);

    // The next picture has the switcher back on the painting screen, as it was there.
    TapBack();
    w.StepFor(2);
    Open(picture, "b");
    EXPECT_FALSE(looks->overShare());
    OpenPanel();
    EXPECT_EQ(looks->PanelAlpha(), 1);
    EXPECT_GT(looks->scrollBg->transform().localScale().y, 0);
    EXPECT_NEAR(ScreenCenterOf("ScrollBg").y, bottomY, 1);
    TapLook(kNiuKouF);
    EXPECT_EQ(BoardLook(), kNiuKouF);
}

// The look-switch hint ---------------------------------------------------------------------------

TEST_F(Looks, TheLookHintPointsAtTheButtonUntilTheSwitcherIsOpenedOnce) {
    Open(picture, "a");
    SequinSwitchTeach& teach = *looks->teach;
    PaintByStroke(0);
    PaintByStroke(1);  // a quarter painted: the 20 % step is due
    w.StepFor(1.5);
    EXPECT_TRUE(looks->TutorialHandActive());
    EXPECT_TRUE(Shown("SwitchToturialHand"));
    EXPECT_FALSE(screen->toturialHand->activeSelf());  // the idle hint keeps away

    OpenPanel();
    // Opening the switcher is what ends the teaching for good: the preference is stored, the hand
    // goes, and neither the later step nor the next picture brings it back.
    EXPECT_EQ(prefs.GetInt("SequinTeach"), 1);
    EXPECT_FALSE(Shown("SwitchToturialHand"));
    // The icon looks at the state only once in this many frames, so stepping the full interval
    // guarantees that at least one check has happened.
    w.StepFrames(static_cast<int>(SequinSwitchNewIcon::kCheckEveryFrames));
    EXPECT_FALSE(w->Find("NewIcon")->GetComponent<Image>()->enabled());
    looks->HideSequinSwitch();
    // With these three strokes five of eight sequins are painted, 62.5 %, so the 50 % step would
    // be due if the hint were still alive.
    PaintByStroke(2);
    PaintByStroke(3);
    PaintByStroke(4);  // past the 50 % step
    w.StepFor(8);
    EXPECT_FALSE(looks->TutorialHandActive());

    TapBack();
    w.StepFor(2);
    Open(picture, "b");
    EXPECT_FALSE(teach.sequinSwitchRoutine.IsRunning());
    // The count stays at the one step shown in picture "a"; opening "b" neither resets it nor adds
    // to it.
    EXPECT_EQ(teach.stepsShown(), 1);
}

TEST_F(Looks, AHintWhoseButtonIsHiddenIsPassedWithoutAHand) {
    Open(picture, "a");
    SequinSwitchTeach& teach = *looks->teach;
    CanvasGroup& button = *w->Find("BtnSequin")->GetComponent<CanvasGroup>();
    // Zero alpha hides the button while its object stays active, so the hint has to look at the
    // alpha and not just at the active flag.
    button.alpha = 0;
    PaintByStroke(0);
    PaintByStroke(1);
    w.StepFor(2);
    EXPECT_FALSE(Shown("SwitchToturialHand"));
    button.alpha = 1;
    w.StepFor(2);
    EXPECT_FALSE(Shown("SwitchToturialHand"));  // the 20 % step is gone with its button
    // A step passed over while the button was hidden is used up but not counted as shown. The next
    // chance is the 50 % step, reached by the strokes below.
    EXPECT_EQ(teach.stepsShown(), 0);

    PaintByStroke(2);
    PaintByStroke(3);
    PaintByStroke(4);
    w.StepFor(1);
    EXPECT_TRUE(Shown("SwitchToturialHand"));
    // The button goes away while the hand points at it: the hand goes too.
    button.alpha = 0;
    w.StepFor(1);
    EXPECT_FALSE(Shown("SwitchToturialHand"));
    EXPECT_FALSE(looks->TutorialHandActive());
}

TEST_F(Looks, ATipShownTwiceGoesTwoSecondsAfterTheFirst) {
    TipsInfo& tips = *TipsInfo::Instance();
    tips.ShowUnlockTipPopUp("one");
    w.StepFor(1.5);
    tips.ShowUnlockTipPopUp("two");
    EXPECT_EQ(tips.tipTextA->text, "two");
    // 1.5 + 0.6 = 2.1 seconds since the first tip, but only 0.6 since the second. The second call
    // replaces the text without restarting the clock; a restarted one would keep the tip up until
    // 3.5.
    w.StepFor(0.6);
    EXPECT_FALSE(tips.Showing());
}

// The sparkle brush ------------------------------------------------------------------------------

TEST_F(Looks, ASparkleTrailFollowsTheFingerInThePaintedColorsAndGoesASecondAfter) {
    Open(picture, "a");
    PaintByStroke(0);  // blue
    w.StepFor(1);
    ParticlePanel& brush = *ParticlePanel::Instance();
    brush.ShowParticle();
    Input& input = w->Service<Input>();
    const Vector2 painted = ScreenOf(0);
    // The touch starts 200 units above the sequin, away from paint, so the trail begins white and
    // its change to blue can only come from the painted sequin.
    const Vector2 empty = painted + Vector2{0, 200};
    input.PointerDown(1, empty);
    w.Step();
    input.PointerMove(1, empty + Vector2{0, -20});
    w.Step();
    ASSERT_EQ(brush.trailCount(), 1);
    ParticleSystem& trail = *brush.paintingParticle;
    EXPECT_EQ(Hex(trail.colorOverLifetime.colorKeys()[0].color), Hex(Color::White()));
    // Moves the finger in six steps with a frame after each, so the brush sees the points between.
    // At i = 6 the factor is 1 and the finger is exactly on the painted sequin.
    for (int i = 1; i <= 6; ++i) {
        input.PointerMove(1, empty + (painted - empty) * (static_cast<float>(i) / 6));
        w.Step();
    }
    EXPECT_EQ(Hex(trail.colorOverLifetime.colorKeys()[0].color), Hex(kBlue));
    // Both color keys have to change; with only the first one blue the trail would fade into
    // another color along its life.
    EXPECT_EQ(Hex(trail.colorOverLifetime.colorKeys()[1].color), Hex(kBlue));
    EXPECT_TRUE(trail.isPlaying());
    EXPECT_GT(trail.particleCount(), 0);
    // Over an unpainted red sequin the trail keeps its color.
    input.PointerMove(1, ScreenOf(1));
    w.Step();
    EXPECT_EQ(Hex(trail.colorOverLifetime.colorKeys()[0].color), Hex(kBlue));

    input.PointerUp(1, ScreenOf(1));
    w.Step();
    // Lifting the finger makes the brush let go of the trail at once, yet the trail itself lives
    // on and still counts.
    EXPECT_EQ(brush.paintingParticle.Get(), nullptr);
    // The two waits enclose the one-second limit: at 0.8 seconds the trail is still there, at 0.8
    // + 0.3 = 1.1 it is gone.
    w.StepFor(0.8);
    EXPECT_EQ(brush.trailCount(), 1);
    w.StepFor(0.3);
    EXPECT_EQ(brush.trailCount(), 0);
}

TEST_F(Looks, TrailsGoWithTwoFingersAndThePanelWithTheNextPicture) {
    Open(picture, "a");
    ParticlePanel& brush = *ParticlePanel::Instance();
    brush.ShowParticle();
    for (int stroke = 0; stroke < 2; ++stroke)
        Drag(ScreenOf(0) + Vector2{0, 150},
             ScreenOf(0) + Vector2{0, 260 + 10.0f * static_cast<float>(stroke)});
    EXPECT_EQ(brush.trailCount(), 2);
    // Removes the trails without waiting for their second to run out; one frame is enough for the
    // count to reach zero.
    w->Use<ParticleBrush>().DestroyParticles();
    w.Step();
    EXPECT_EQ(brush.trailCount(), 0);

    // Leaves a fresh trail behind on purpose, so the next picture has something to be cleared of.
    Drag(ScreenOf(0) + Vector2{0, 150}, ScreenOf(0) + Vector2{0, 260});
    TapBack();
    w.StepFor(2);
    Open(picture, "b");
    EXPECT_FALSE(brush.Active());
    EXPECT_EQ(brush.trailCount(), 0);
    // The same drag that left a trail before leaves none now, because the panel stays inactive
    // until it is shown again.
    Drag(ScreenOf(0) + Vector2{0, 150}, ScreenOf(0) + Vector2{0, 260});
    EXPECT_EQ(brush.trailCount(), 0);
}

TEST_F(Looks, TheBrushTakesTouchesFromTheReplayOnAndNoMoreInTheMenu) {
    Open(picture, "a");
    ParticlePanel& brush = *ParticlePanel::Instance();
    EXPECT_FALSE(brush.Active());
    w->Use<ParticleBrush>().ShowParticleBrush();
    EXPECT_TRUE(brush.Active());
    Drag(ScreenOf(0) + Vector2{0, 150}, ScreenOf(0) + Vector2{0, 260});
    EXPECT_EQ(brush.trailCount(), 1);
    // Going to the menu must both switch the panel off and clear the trail just drawn, without a
    // call to the brush from here.
    UIController::Instance()->BackToMenu();
    w.StepFor(0.5);
    EXPECT_FALSE(brush.Active());
    EXPECT_EQ(brush.trailCount(), 0);
}

// The decorations that follow the player's first look -------------------------------------------

struct FirstLookCase {
    int look;
    // A function and not a sprite, so the art is asked for inside the running test and not while
    // the parameter table is being built.
    SpritePtr (*face)();
    bool tipped;
};

class FirstLook : public PaintingFixture, public ::testing::WithParamInterface<FirstLookCase> {
protected:
    // The order matters: the preferences are put in use and the first look is stored before the
    // base SetUp, so that the look is already there when the screen comes up. No fake adverts are
    // provided here, as no look is unlocked.
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        prefs.SetInt("SequinMatAB", GetParam().look);
        w.Spawn<ResMgr>("ResMgr");
        PaintingFixture::SetUp();
        w->Provide<PaintingLooks>(*SequinSwitch::Instance());
    }
};

// GoogleTest finds this by the parameter's type, so it has to stay in the same namespace as
// FirstLookCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const FirstLookCase& c, std::ostream* os) {
    *os << "first look " << c.look;
}

SpritePtr Disc() {
    return PaintingArt::Disc();
}

TEST_P(FirstLook, TheLookButtonAndTheHintWearThePlayersFirstLook) {
    const FirstLookCase& c = GetParam();
    const GameObject& button = *w->Find("BtnSequin");
    EXPECT_EQ(button.GetComponent<Image>()->sprite, c.face());
    const Transform& pivot = w->Find("LightPivot")->transform();
    const float tip = pivot.localRotation().EulerAngles().x;
    // Compares the angles around the circle. A reading of 359.995 against an expected 0 differs by
    // 359.995, which remainder turns into -0.005, within the tolerance.
    EXPECT_NEAR(std::remainder(tip - (c.tipped ? LightABtest::kTipDegrees : 0), 360.0f), 0, 0.01f);
    EXPECT_NEAR(pivot.localScale().y, c.tipped ? 0.5f : 1, 1e-4f);
    // A new player's pictures open in the first look, and the look hint's hand holds it.
    Open(Document({kBlue, kRed, kBlue, kRed}), "first");
    EXPECT_EQ(SequinSwitch::Instance()->SwitcherLook(), c.look);
    PaintByStroke(0);
    w.StepFor(4);
    const GameObject* sequin = w->Find("FirstLookSequin");
    ASSERT_NE(sequin, nullptr);
    EXPECT_EQ(sequin->GetComponent<Image>()->sprite,
              SequinArt::LoadSprite("SequinMats/AO" + std::to_string(c.look)));
}

// Looks 0 and 10 share the plain, untipped disc, while 2 and 6 each have a face of their own and a
// tipped light, so both branches of the pivot checks are run.
INSTANTIATE_TEST_SUITE_P(Looks, FirstLook,
                         ::testing::Values(FirstLookCase{0, &Disc, false},
                                           FirstLookCase{2, &LooksArt::StudFace, true},
                                           FirstLookCase{6, &LooksArt::HeartFace, true},
                                           FirstLookCase{10, &Disc, false}));

}  // namespace
}  // namespace sparvo::testing
