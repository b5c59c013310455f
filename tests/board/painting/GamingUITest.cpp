#include <gtest/gtest.h>

#include "board/painting/BoardCamera.h"
#include "board/painting/ExitState.h"
#include "board/painting/PaintingChoices.h"
#include "board/painting/PaintingEffects.h"
#include "board/painting/PaintingOrder.h"
#include "platform/render/Camera.h"
#include "platform/storage/Files.h"
#include "support/game/PaintingFixture.h"
#include "view/BronelOrbit.h"

namespace sparvo::testing {
namespace {

using Painting = PaintingFixture;

TEST_F(Painting, OpensWithSavedProgressAndAppendsTheNextSequin) {
    // Colors first met as blue, red, green; both greens are painted in the saved order.
    prefs.SetString("pic", "4,2");
    Open(Document({kBlue, kRed, kGreen, kBlue, kGreen}));

    ASSERT_EQ(screen->allPaintCount(), 5);
    EXPECT_EQ(screen->paintedCount(), 2);
    EXPECT_TRUE(screen->sequins[2]->isPainted);
    EXPECT_TRUE(screen->sequins[4]->isPainted);
    EXPECT_FALSE(screen->sequins[0]->isPainted);

    const auto toggles = Toggles();
    ASSERT_EQ(toggles.size(), 3u);
    const std::vector<std::pair<Color, int>> palette{{kBlue, 2}, {kRed, 1}, {kGreen, 0}};
    for (size_t i = 0; i < palette.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Hex(toggles[i]->myColor), Hex(palette[i].first));
        EXPECT_EQ(toggles[i]->index, static_cast<int>(i) + 1);
        EXPECT_EQ(toggles[i]->colorRemainCount, palette[i].second);
        EXPECT_EQ(toggles[i]->indexText->text, std::to_string(i + 1));
    }
    // The finished green cannot be chosen and shows its mark.
    EXPECT_TRUE(toggles[2]->disable);
    EXPECT_TRUE(toggles[2]->finish->gameObject().activeSelf());
    EXPECT_FALSE(toggles[2]->toggle->interactable);
    TapToggle(3);
    EXPECT_FALSE(toggles[2]->toggle->isOn());

    screen->PaintSequin(*screen->sequins[1]);
    EXPECT_EQ(prefs.GetString("pic"), "4,2,1");
    EXPECT_EQ(toggles[1]->colorRemainCount, 0);
    EXPECT_EQ(prefs.GetInt("CurrentSequinCount"), 1);
}

TEST_F(Painting, TheBackgroundTurnsBlackInTheGeneralViewAndBackWhenZoomedIn) {
    Open(Document({kBlue, kRed}));
    BoardCamera* camera = w->Provided<BoardCamera>();
    ASSERT_TRUE(camera && camera->IsGeneralView());
    const Color& background = Camera::Main(w.world())->backgroundColor;
    EXPECT_EQ(Hex(background), "000000");
    BronelOrbit::Instance()->SetZoomAmount(BronelOrbit::Instance()->paintZoomAmount);
    w.StepFor(0.5);
    EXPECT_EQ(Hex(background), Hex(screen->paintingColor));
}

TEST_F(Painting, TheLastSequinDeliveredTwiceFinishesOnce) {
    struct CompletionEffect : PaintingEffects {
        int finishes = 0;
        bool PlayCompleteEffect(bool isStart) override {
            EXPECT_TRUE(isStart);
            ++finishes;
            return true;
        }
    } effect;
    w->Provide<PaintingEffects>(effect);
    const int& finishes = effect.finishes;
    prefs.SetString("pic", "0");
    Open(Document({kBlue, kRed}));
    Sequin& last = *screen->sequins[1];
    screen->PaintSequin(last);  // the stroke
    screen->PaintSequin(last);  // and the magic wand, in the same frame
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(prefs.GetString("pic"), "0,1");
    EXPECT_EQ(prefs.GetInt("HasCompleteTemplateNumber"), 1);
    EXPECT_EQ(prefs.GetInt("CompleteTemplate_CommentGuideCount"), 1);
    EXPECT_TRUE(screen->isToShare);
    EXPECT_FALSE(screen->isInGame);
}

TEST_F(Painting, ACompletedPictureGoesBackToTheMenuOnItsOwn) {
    Open(Document({kBlue}));
    screen->PaintSequin(*screen->sequins[0]);
    EXPECT_FALSE(MenuInFront());
    w.StepFor(4);
    EXPECT_TRUE(MenuInFront());
    EXPECT_EQ(screen->MCanvasGroup()->alpha, 0);
    EXPECT_TRUE(screen->sequins.empty());
    EXPECT_FALSE(screen->isToShare);

    // Opened again, it is complete at once: no start events, the screen hides.
    said.clear();
    Open(Document({kBlue}));
    EXPECT_TRUE(std::find(said.begin(), said.end(), "UpLoadStartEditor") == said.end());
    EXPECT_EQ(prefs.GetInt("HasCompleteTemplateNumber"), 1);
}

TEST_F(Painting, BackPressedTwiceStartsOneReturn) {
    prefs.SetString("pic", "0");
    Open(Document({kBlue, kRed}));
    said.clear();
    screen->BackToMenu();
    screen->BackToMenu();
    EXPECT_EQ(std::count(said.begin(), said.end(), "UpLoadBackMenu"), 1);
    EXPECT_TRUE(screen->isToMenu);
    w.StepFor(2.5);
    EXPECT_TRUE(MenuInFront());
    EXPECT_FALSE(screen->isToMenu);
    EXPECT_TRUE(screen->sequins.empty());
    EXPECT_EQ(prefs.GetString("pic"), "0");
    // The back button and the back key do the same.
    Open(Document({kBlue, kRed}));
    EXPECT_FALSE(MenuInFront());
    TapAt(w->Find("BackButton")->GetComponent<RectTransform>()->ScreenCenter());
    w.StepFor(2.5);
    EXPECT_TRUE(MenuInFront());
    Open(Document({kBlue, kRed}));
    w->Service<Input>().KeyDown(Key::Back);
    w.Step();
    w->Service<Input>().KeyUp(Key::Back);
    w.StepFor(2.5);
    EXPECT_TRUE(MenuInFront());
}

TEST_F(Painting, TheIdleHintPointsAtTheFirstUnfinishedColorOrAtTheFindTool) {
    screen->autoNext = false;
    prefs.SetString("pic", "0");
    Open(Document({kBlue, kRed, kGreen}));
    GameObject& hand = *screen->toturialHand;
    auto handNear = [&](const GameObject& target) {
        const Vector2 a = hand.GetComponent<RectTransform>()->ScreenCenter();
        const Vector2 b = target.GetComponent<RectTransform>()->ScreenCenter();
        return Vector2::Distance(a, b) < 40;
    };
    w.StepFor(3);  // the idle time counts from the opening
    EXPECT_FALSE(hand.activeSelf());
    w.StepFor(1);
    ASSERT_TRUE(hand.activeSelf());
    EXPECT_TRUE(handNear(Toggles()[1]->gameObject()));  // blue is done: red is first

    TapToggle(3);
    EXPECT_FALSE(hand.activeSelf());
    w.StepFor(6.5);
    ASSERT_TRUE(hand.activeSelf());
    EXPECT_TRUE(handNear(screen->findTool->gameObject()));

    // Never while the find tool's marker is on the board.
    hand.SetActive(false);
    screen->worldToturialhand = &w->CreateObject("FindMarker");
    w.StepFor(7);
    EXPECT_FALSE(hand.activeSelf());
}

TEST_F(Painting, SwitchingColorsRunsTheOldOffEventFirst) {
    struct NoAutoColor : PaintingChoices {
        bool AutoColor() const override { return false; }
    } choices;
    w->Provide<PaintingChoices>(choices);
    screen->autoNext = false;
    Open(Document({kBlue, kRed, kBlue, kRed}));
    TapToggle(1);
    screen->PaintSequin(*screen->sequins[0]);
    said.clear();
    TapToggle(2);
    // Blue's note and the shake of its painted sequin (which starts the effect), then red.
    EXPECT_EQ(said, (std::vector<std::string>{"note", "effect", "on " + Hex(kRed)}));
    ASSERT_TRUE(screen->curColor.has_value());
    EXPECT_EQ(Hex(*screen->curColor), Hex(kRed));
    EXPECT_TRUE(screen->sequins[1]->isColoring);
    EXPECT_FALSE(screen->sequins[2]->isColoring);
    EXPECT_EQ(screen->sequins[1]->dotMatChange->GetInt("_Number"), 2);
    // A selected color is not turned off by tapping it again.
    TapToggle(2);
    EXPECT_TRUE(Toggles()[1]->toggle->isOn());
    EXPECT_EQ(Alpha(Toggles()[1]->colorRemain->gameObject()), 1);
    EXPECT_EQ(Alpha(Toggles()[0]->colorRemain->gameObject()), 0);
}

TEST_F(Painting, TheNextColorIsChosenByItselfAndScrolledIntoView) {
    std::vector<Color> colors;
    for (int i = 0; i < 12; ++i)
        colors.push_back(Color(0.05f + 0.07f * static_cast<float>(i), 0.5f, 0.9f, 1));
    prefs.SetString("pic", "0,1,2,3,4,5,6,7,8");
    screen->autoNext = true;
    Open(Document(colors));
    const auto toggles = Toggles();
    ASSERT_EQ(toggles.size(), 12u);
    EXPECT_TRUE(toggles[9]->toggle->isOn());
    const float W = screen->scroll->size().x;
    RectTransform* tenth = toggles[9]->gameObject().GetComponent<RectTransform>();
    const float expected = W - (tenth->anchoredPosition.x + tenth->size().x / 2 + 20);
    ASSERT_LT(expected, 0);
    w.StepFor(1);
    EXPECT_NEAR(screen->content->gameObject().GetComponent<RectTransform>()->anchoredPosition.x,
                expected, 0.5f);

    screen->PaintSequin(*screen->sequins[9]);
    EXPECT_FALSE(screen->curColor.has_value());
    w.Step();
    EXPECT_TRUE(toggles[10]->toggle->isOn());
    EXPECT_EQ(Hex(*screen->curColor), Hex(colors[10]));
}

TEST_F(Painting, FewerThanTwentyLeftMarksTheColorForTheRandomReward) {
    struct Case {
        int sequins;
        bool expected;
    };
    for (const Case& c : {Case{19, true}, Case{20, false}}) {
        SCOPED_TRACE(c.sequins);
        screen->autoNext = false;
        Open(Document(std::vector<Color>(static_cast<size_t>(c.sequins), kBlue)), "many");
        screen->patchLess_20 = false;
        TapToggle(1);
        EXPECT_EQ(screen->patchLess_20, c.expected);
        screen->BackToMenu();
        w.StepFor(2);
    }
}

TEST_F(Painting, AnOpeningThatStopsLeavesThePlayerInTheMenuWithAPrompt) {
    struct Case {
        const char* what;
        std::string document;
        std::string saved;
    };
    const std::string good = Document({kBlue, kRed});
    for (const Case& c : {Case{"unreadable document", R"({"SequinSize":0.1})", "0"},
                          Case{"saved index off the board", good, "0,7"},
                          Case{"saved order that does not parse", good, "0,x"}}) {
        SCOPED_TRACE(c.what);
        prefs.SetString("pic", c.saved);
        Open(c.document);
        EXPECT_TRUE(MenuInFront());
        EXPECT_EQ(screen->MCanvasGroup()->alpha, 0);
        EXPECT_EQ(PromptUI::Instance()->MCanvasGroup()->alpha, 1);
        EXPECT_FALSE(PromptUI::Instance()->ptompt_Text->text.empty());
        EXPECT_EQ(prefs.GetString("pic"), c.saved);  // stored progress is left alone
        EXPECT_TRUE(screen->sequins.empty());
        PromptUI::Instance()->OnClickOk();
        w.StepFor(0.5);
    }
    // Nothing is left running: the next opening works.
    prefs.SetString("pic", "");
    Open(good);
    EXPECT_EQ(screen->allPaintCount(), 2);
    EXPECT_EQ(screen->MCanvasGroup()->alpha, 1);
}

TEST_F(Painting, TheEffectEditorAddsTheLampInThePaintingOrder) {
    const std::string source = Document({kBlue, kRed, kBlue});
    prefs.SetString("pic", "2,0");
    Open(source);
    screen->editor_SVG = source;
    screen->dropdownNumber = 2;
    Toggles()[0]->Editor_AddColorButton();
    Toggles()[0]->Editor_AddColorButton();  // a color is collected once
    Toggles()[1]->Editor_AddColorButton();
    ASSERT_TRUE(screen->Editor_SaveLoadData());
    auto written = Files::ReadText(data / "pic.txt");
    ASSERT_TRUE(written);
    auto document = SequinDocument::Read(*written, SequinDocumentReader::PaintingScreen);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->effectType, 2);
    EXPECT_EQ(document->lamp, (std::vector<int>{2, 0}));
    ASSERT_EQ(document->effectColors.size(), 2u);
    EXPECT_EQ(document->sequins.size(), 3u);

    // Keys are added, never replaced.
    screen->editor_SVG = *written;
    Files::Remove(data / "pic.txt");
    EXPECT_FALSE(screen->Editor_SaveLoadData());
    EXPECT_FALSE(Files::Exists(data / "pic.txt"));
    screen->editor_SVG = "";
    EXPECT_FALSE(screen->Editor_SaveLoadData());
}

TEST(PaintingOrder, JoinsAndParsesBoardIndexes) {
    EXPECT_EQ(PaintingOrder::Join({7, 3, 12}), "7,3,12");
    EXPECT_EQ(PaintingOrder::Parse("7,3,12", 13), (std::vector<int>{7, 3, 12}));
    // A sequin is painted once: a repeat in a stored order counts for nothing.
    EXPECT_EQ(PaintingOrder::Parse("3,7,3,3,12,7", 13), (std::vector<int>{3, 7, 12}));
    for (const char* bad : {"", "1,,2", "1,", "a", "13", "-1", "1 ,2", "99999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(PaintingOrder::Parse(bad, 13));
    }
}

TEST(ExitState, TextsOfTheAppExitEvent) {
    EXPECT_EQ(ExitStateText(ExitState::List), "list");
    EXPECT_EQ(ExitStateText(ExitState::Unlock_Prop_Reward), "unlock_prop_reward");
    EXPECT_EQ(ExitStateText(ExitState::Interstitial), "interstitial");
    EXPECT_EQ(ExitStateText(static_cast<ExitState>(14)), "");
    EXPECT_EQ(ExitStateText(static_cast<ExitState>(-1)), "");
}

}  // namespace
}  // namespace sparvo::testing
