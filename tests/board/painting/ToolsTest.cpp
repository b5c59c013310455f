#include <gtest/gtest.h>

#include "board/painting/GamingRewards.h"
#include "board/painting/GamingTools.h"
#include "board/painting/PaintingAdverts.h"
#include "board/painting/PaintingOrder.h"
#include "board/painting/RewardedAdverts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/game/PaintingFixture.h"

namespace sparvo::testing {
namespace {

// An advert policy that plays whatever it is asked for and completes when the test says.
struct Adverts : RewardedAdverts, PaintingAdverts {
    bool on = true;
    bool ready = true;
    // Holds which reward the next completion event belongs to. Showing an advert sets it, and the
    // code under test puts it back to kNormal once the event has been handled.
    int pending = kNormal;
    std::vector<int> shown;
    std::vector<std::string> requests;
    Event<> completed, closed;

    bool ShouldShowADS() const override { return on; }
    // Small, mostly different amounts, so a grant can be traced to its source: 4 for a tip advert,
    // 2 for the wand, 5 for the random reward. The initial values are the counts used when none is
    // stored.
    Numbers RewardNumbers() const override {
        return {.findInitial = 3,
                .brushInitial = 2,
                .tipReward = 4,
                .magicWandReward = 2,
                .randomReward = 5};
    }
    bool IsAvailableRewardVideo() const override { return on && ready; }
    void ReportRewardRequest(const std::string& placement) override {
        requests.push_back(placement);
    }
    // Nothing completes here. The test calls completed.Invoke() when the advert should end, which
    // lets it check the state in between.
    void ShowRewarded(int type) override {
        pending = type;
        shown.push_back(type);
    }
    int RewardType() const override { return pending; }
    void SetRewardType(int type) override { pending = type; }
    Event<>* OnWatchRewardedCompleted() override { return &completed; }
    Event<>* OnCloseRewardVideo() override { return &closed; }
};

class Tools : public PaintingFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it supplies the world and the screen used below.
        PaintingFixture::SetUp();
        w->Provide<RewardedAdverts>(adverts);
        w->Provide<PaintingAdverts>(adverts);
        // The screen listens to the completion event while it is enabled.
        screen->gameObject().SetActive(false);
        // Switching the screen back on makes it subscribe again, now to the event of the adverts
        // provided above.
        screen->gameObject().SetActive(true);
        tools = w.world().FindObjectOfType<GamingTools>();
        rewards = w.world().FindObjectOfType<GamingRewards>();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use both
        // pointers unchecked.
        ASSERT_TRUE(tools && rewards);
    }
    void TapFind() { TapAt(ScreenCenterOf("FindTool")); }
    void TapWand() { TapAt(ScreenCenterOf("MagicWandTool")); }
    void TapChest() { TapAt(ScreenCenterOf("VideoBagTool")); }
    std::string FindBadge() const { return tools->findToolNumber_Text->text; }
    Vector3 MarkerAt() const { return screen->worldToturialhand->transform().position(); }
    Vector3 SequinAt(int i) const {
        return screen->sequins[static_cast<size_t>(i)]->transform().position();
    }
    int PaintedOnBoard() const {
        int painted = 0;
        for (const auto& s : screen->sequins) painted += s->isPainted ? 1 : 0;
        return painted;
    }

    Adverts adverts;
    GamingTools* tools = nullptr;
    GamingRewards* rewards = nullptr;
};

TEST_F(Tools, AFindFramesTheFirstUnpaintedSequinOfTheChosenColorForOneCharge) {
    prefs.SetInt("FindToolNumber", 3);
    Open(Document({kRed, kBlue, kRed, kRed}));
    PaintByStroke(0);
    ASSERT_TRUE(screen->sequins[0]->isPainted);
    ASSERT_FALSE(screen->sequins[2]->isPainted);
    TapFind();
    ASSERT_TRUE(screen->worldToturialhand);
    // Sequin 0 is painted and sequin 1 is blue, so the first unpainted red is sequin 2.
    EXPECT_NEAR(MarkerAt().x, SequinAt(2).x, 1e-4);
    EXPECT_EQ(prefs.GetInt("FindToolNumber"), 2);
    EXPECT_EQ(FindBadge(), "2");
    TapFind();  // during the glide
    EXPECT_EQ(prefs.GetInt("FindToolNumber"), 2);
    w.StepFor(0.7);
    EXPECT_FALSE(tools->FindRunning());
    // The camera came to the sequin at the painting zoom.
    const Vector2 middle = ScreenOf(2);
    // The middle of the screen is 270 / 2 = 135, and the sequin may lie up to 20 to either side.
    EXPECT_NEAR(middle.x, 270 / 2.0f, 20);  // the headless screen is 270 wide
    // Painting takes the marker away.
    PaintByStroke(2);
    EXPECT_FALSE(screen->worldToturialhand);

    screen->UnSelectColor();
    TapFind();  // no color chosen: nothing found, no charge taken
    EXPECT_FALSE(screen->worldToturialhand);
    EXPECT_EQ(prefs.GetInt("FindToolNumber"), 2);
}

TEST_F(Tools, WithoutChargesTheToolsPlayARewardedAdvertWhoseGrantLandsWithTheBadge) {
    prefs.SetInt("FindToolNumber", 0);
    prefs.SetInt("MagicWandToolNumber", 0);
    Open(Document({kRed, kBlue}));
    EXPECT_EQ(FindBadge(), "AD");
    EXPECT_EQ(tools->MagicWandToolNumber_Text->text, "AD");
    // A color is chosen first, so the missing marker below can only come from the missing charge.
    TapToggle(1);
    TapFind();
    EXPECT_FALSE(screen->worldToturialhand);
    ASSERT_EQ(adverts.shown, (std::vector<int>{RewardedAdverts::kTip}));
    EXPECT_EQ(adverts.requests, (std::vector<std::string>{"prop"}));

    adverts.completed.Invoke();
    // The first event resets the pending type to kNormal, so this one finds nothing to grant and
    // the count ends at 4, not 8.
    adverts.completed.Invoke();  // a second event for the same advert
    EXPECT_EQ(adverts.pending, RewardedAdverts::kNormal);
    EXPECT_EQ(prefs.GetInt("FindToolNumber"), 0);  // not before the badge lands
    EXPECT_TRUE(tools->isAddingProp);
    TapFind();  // ignored while the badge flies
    EXPECT_EQ(adverts.shown.size(), 1u);
    // The charge is written when the flying badge arrives, and until then isAddingProp blocks the
    // tools.
    w.StepFor(1.4);
    EXPECT_EQ(prefs.GetInt("FindToolNumber"), 4);
    EXPECT_EQ(FindBadge(), "4");
    EXPECT_FALSE(tools->isAddingProp);

    TapWand();
    ASSERT_EQ(adverts.shown.back(), RewardedAdverts::kBrush);
    adverts.completed.Invoke();
    w.StepFor(1.4);
    EXPECT_EQ(prefs.GetInt("MagicWandToolNumber"), 2);  // as many as the badge shows
    EXPECT_EQ(tools->MagicWandToolNumber_Text->text, "2");
}

TEST_F(Tools, WithNoAdvertReadyATipFadesInAndOut) {
    prefs.SetInt("FindToolNumber", 0);
    prefs.SetInt("MagicWandToolNumber", 0);
    adverts.ready = false;
    Open(Document({kRed, kBlue}));
    TapToggle(1);
    TapFind();
    EXPECT_TRUE(adverts.shown.empty());
    ASSERT_TRUE(tools->TipShown());
    w.StepFor(0.6);
    EXPECT_NEAR(tools->noReward->alpha, 1, 1e-3);
    TapFind();  // a second press while it shows does nothing more
    // The second press must not restart the tip: by now, 2.8 seconds after the first, it is
    // already fading, and half a second later it is gone.
    w.StepFor(2.2);
    EXPECT_LT(tools->noReward->alpha, 1);
    w.StepFor(0.5);
    EXPECT_FALSE(tools->TipShown());
    TapWand();
    EXPECT_TRUE(tools->MagicTipShown());
}

TEST_F(Tools, WithAdvertsOffTheToolsAreFreeAndTheirCountsHidden) {
    adverts.on = false;
    prefs.SetInt("FindToolNumber", 0);
    prefs.SetInt("MagicWandToolNumber", 0);
    Open(Document({kRed, kBlue, kRed}));
    EXPECT_FALSE(tools->findToolObj->activeSelf());
    EXPECT_FALSE(tools->MagicWandToolObj->activeSelf());
    TapToggle(1);
    TapFind();
    EXPECT_TRUE(screen->worldToturialhand);
    // A free find leaves the stored count at 0 and does not push it below.
    EXPECT_EQ(prefs.GetInt("FindToolNumber"), 0);
    EXPECT_TRUE(adverts.shown.empty());
    w.StepFor(0.7);
    // The wand also works with a stored count of 0, and finishes the board whatever color is
    // chosen.
    TapWand();
    w.StepFor(1);
    EXPECT_TRUE(screen->complete());
}

TEST_F(Tools, StoredCountsThatAreNoCountReadAsTheDefault) {
    prefs.SetString("FindToolNumber", "many");
    prefs.SetInt("MagicWandToolNumber", -4);
    EXPECT_EQ(tools->FindToolNumber(), 3);
    EXPECT_EQ(tools->MagicWandToolNumber(), 2);
    // The unreadable text counts as the default of 3, so adding 3 stores 6 and replaces the text.
    tools->AddTaskFindToolNumber(3);
    EXPECT_EQ(prefs.GetInt("FindToolNumber"), 6);
}

TEST_F(Tools, TheWandPaintsAHundredUnpaintedSequinsInBoardOrderAndKeepsItsCharge) {
    std::vector<Color> colors;
    // The colors alternate through red, blue and green, which shows that the wand follows board
    // order and not the chosen color.
    for (int i = 0; i < 240; ++i) colors.push_back(i % 3 == 0 ? kRed : i % 3 == 1 ? kBlue : kGreen);
    prefs.SetInt("MagicWandToolNumber", 1);
    prefs.SetString("pic", "1,4");  // painted before: the wand leaves them
    Open(Document(colors));
    TapWand();
    EXPECT_TRUE(tools->MaskButton->activeSelf());
    EXPECT_TRUE(tools->VideoBagTime_Image->gameObject().activeSelf());
    // The wand paints one sequin about every 0.09 seconds. After 50 of its 100 the timer image is
    // half full, with some tolerance for the frame on which a step falls.
    w.StepFor(0.09 * 50);
    EXPECT_NEAR(tools->VideoBagTime_Image->fillAmount, 0.5f, 0.03f);
    TapWand();  // a second press during a run starts nothing
    w.StepFor(0.09 * 55);
    EXPECT_FALSE(tools->WandRunning());
    EXPECT_FALSE(tools->MaskButton->activeSelf());
    // The 2 restored sequins and the wand's 100 make 102.
    EXPECT_EQ(PaintedOnBoard(), 102);
    // The first hundred unpainted in board order, each once, all in the saved order.
    std::vector<int> expected{1, 4, 0, 2, 3};
    // 0, 2 and 3 are the wand's first three, and 5 to 101 are the other 97. The restored 1 and 4
    // stay at the head of the order.
    for (int i = 5; i < 102; ++i) expected.push_back(i);
    EXPECT_EQ(screen->sequinSequenceArr, expected);
    EXPECT_EQ(prefs.GetString("pic"), PaintingOrder::Join(expected));
    EXPECT_EQ(prefs.GetInt("MagicWandToolNumber"), 1);

    TapWand();
    w.StepFor(0.09 * 101);
    EXPECT_EQ(PaintedOnBoard(), 202);
    TapWand();  // 38 left: the wand completes the picture
    w.StepFor(0.09 * 40);
    EXPECT_TRUE(screen->complete());
    EXPECT_FALSE(tools->MaskButton->activeSelf());
}

TEST_F(Tools, TheChestPaysAtItsCountFreeTheFirstTimeThenForAnAdvert) {
    // One short of the 800 at which the chest is ready, so a single stroke crosses the line. The
    // screen's own count is set to match the stored one.
    prefs.SetInt("CurrentSequinCount", 799);
    prefs.SetInt("VideoCanvasGo", 20);  // the wand's introduction was seen
    screen->sequinCount = 799;
    Open(Document({kRed, kBlue, kRed, kBlue}));
    EXPECT_FALSE(rewards->ChestReady());
    PaintByStroke(0);
    EXPECT_TRUE(rewards->ChestReady());
    EXPECT_TRUE(rewards->ADTans->activeSelf());
    EXPECT_TRUE(rewards->VideoBagTips->activeSelf());
    EXPECT_EQ(prefs.GetString("gift_achieve"), "ok");
    EXPECT_EQ(prefs.GetInt("gift_achieve_count"), 1);
    w.StepFor(5.1);
    EXPECT_FALSE(rewards->VideoBagTips->activeSelf());

    // The two counts are added together, so the check holds whichever tool the chest pays.
    const int before = tools->FindToolNumber() + tools->MagicWandToolNumber();
    TapChest();  // the first chest is free
    EXPECT_TRUE(adverts.shown.empty());
    EXPECT_EQ(tools->FindToolNumber() + tools->MagicWandToolNumber(), before + 2);
    EXPECT_TRUE(rewards->showRewardImage->activeSelf());
    EXPECT_EQ(prefs.GetInt("isFirstAD_Art"), 800);
    EXPECT_EQ(prefs.GetInt("CurrentSequinCount"), 0);
    EXPECT_FALSE(prefs.HasKey("gift_achieve"));
    EXPECT_FALSE(rewards->ChestReady());
    w.StepFor(1.1);
    EXPECT_FALSE(rewards->showRewardImage->activeSelf());

    // Brings the count to the edge again. The free chest has been used, so this time the tap must
    // show an advert, and the charges arrive only with its completion.
    prefs.SetInt("CurrentSequinCount", 799);
    screen->sequinCount = 799;
    PaintByStroke(1);
    TapChest();
    ASSERT_EQ(adverts.shown, (std::vector<int>{RewardedAdverts::kTreasureChest}));
    EXPECT_EQ(adverts.requests, (std::vector<std::string>{"gift"}));
    adverts.completed.Invoke();
    EXPECT_EQ(tools->FindToolNumber() + tools->MagicWandToolNumber(), before + 4);
    // Counts the free chest as well as the one paid for with an advert.
    EXPECT_EQ(prefs.GetInt("get_gift"), 2);
    EXPECT_EQ(prefs.GetInt("CurrentSequinCount"), 0);
}

TEST_F(Tools, TheRandomRewardFloatsByAfterTenIdleSecondsAndPaysWhenTaken) {
    prefs.SetInt("FindToolNumber", 1);
    Open(Document({kRed, kBlue, kRed, kBlue}));
    PaintByStroke(0);  // one red left: fewer than twenty
    // Nine seconds are still short of the ten idle seconds, and two more pass them.
    w.StepFor(9);
    EXPECT_FALSE(rewards->randomReward);
    w.StepFor(2);
    ASSERT_TRUE(rewards->randomReward);
    EXPECT_EQ(rewards->randomReward->GetComponentInChildren<Text>()->text, "+5");
    // Missed: it leaves after its four legs, and the next may come 120 s later.
    w.StepFor(16.2);
    EXPECT_FALSE(rewards->randomReward);
    EXPECT_EQ(rewards->type, GamingRewards::RandomRewardType::SecondShow_120);
    // After 100 seconds the wait of 120 is not over; the next 31 bring the reward back.
    w.StepFor(100, 0.05);
    EXPECT_FALSE(rewards->randomReward);
    w.StepFor(31, 0.05);
    ASSERT_TRUE(rewards->randomReward);

    TapAt(rewards->randomReward->GetComponent<RectTransform>()->ScreenCenter());
    ASSERT_EQ(adverts.shown, (std::vector<int>{RewardedAdverts::kRandomReward}));
    adverts.completed.Invoke();
    EXPECT_FALSE(rewards->randomReward);
    EXPECT_EQ(rewards->type, GamingRewards::RandomRewardType::ThirdShow_60);
    // The floating reward goes at once, but its charges land with the badge: 1 + 5 = 6.
    w.StepFor(1.4);
    EXPECT_EQ(prefs.GetInt("FindToolNumber"), 6);
}

TEST_F(Tools, RewardEventsThatAreNotTheScreensOwnGrantNothing) {
    prefs.SetInt("FindToolNumber", 1);
    Open(Document({kRed, kBlue}));
    adverts.pending = 4;  // a sequin look's, another feature's
    adverts.completed.Invoke();
    adverts.pending = RewardedAdverts::kNormal;  // nothing pending
    adverts.completed.Invoke();
    w.StepFor(1.5);
    EXPECT_EQ(prefs.GetInt("FindToolNumber"), 1);

    // The screen gone: a late advert event reaches no one.
    adverts.pending = RewardedAdverts::kTip;
    w->Destroy(screen->gameObject());
    // Lets the destruction take effect before the event fires. The adverts outlive the screen, so
    // a subscription left behind would call into a destroyed object.
    w.Step();
    adverts.completed.Invoke();
    // There is nothing left to compare: the test passes if the late event and the following frames
    // run through.
    w.StepFor(1.5);
}

}  // namespace
}  // namespace sparvo::testing
