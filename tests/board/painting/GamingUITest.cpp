/*
 * Drives the painting screen from opening a picture to leaving it, with the palette, the idle
 * hint, the completion and the effect editor in between. Most tests store a painting order in the
 * preferences, open a document and then paint or tap; they check the screen's state and the stored
 * text together. The stored order is the link between openings: the screen restores it and
 * painting extends it. Returns, scrolls and fades take time, so the world must be stepped before
 * their results are checked. The last two tests cover the order's text form and the exit texts on
 * their own.
 */
#include <gtest/gtest.h>

#include "board/painting/BoardCamera.h"
#include "board/painting/ExitState.h"
#include "board/painting/PaintingChoices.h"
#include "board/painting/PaintingEffects.h"
#include "board/painting/PaintingOrder.h"
#include "platform/codec/Png.h"
#include "platform/render/Camera.h"
#include "platform/render/Contrast.h"
#include "platform/storage/Files.h"
#include "support/game/PaintingFixture.h"
#include "view/BronelOrbit.h"

namespace sparvo::testing {
namespace {

class Painting : public PaintingFixture {};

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
    // Each pair is a color and what remains of it: blue has sequins 0 and 3 left, red has 1, and
    // green has none because 2 and 4 are saved as painted.
    const std::vector<std::pair<Color, int>> palette{{kBlue, 2}, {kRed, 1}, {kGreen, 0}};
    for (size_t i = 0; i < palette.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Hex(toggles[i]->myColor), Hex(palette[i].first));
        // Palette numbers start at 1 while the list starts at 0.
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
    // The new index goes to the end; the restored order is neither sorted nor started over.
    EXPECT_EQ(prefs.GetString("pic"), "4,2,1");
    EXPECT_EQ(toggles[1]->colorRemainCount, 0);
    // The chest counts the sequin just painted, not the two that were restored.
    EXPECT_EQ(prefs.GetInt("CurrentSequinCount"), 1);
}

TEST_F(Painting, TheKeptOrderIsTheJoinedOrderThroughPaintingLeavingAndReopening) {
    const std::string picture = Document({kBlue, kRed, kGreen, kBlue, kGreen, kRed});
    // A repeated index counts once; "other" holds as many sequins as "pic" will after two more.
    prefs.SetString("pic", "2,0,2");
    prefs.SetString("other", "4,3,2,1");
    struct Step {
        const char* picName;
        std::vector<int> paint;
        const char* kept;
    };
    // 2,0 and then 1,3 make four for "pic", and "other" opens with four as well. Text kept from
    // the picture before and told apart by its length alone would give a wrong order here.
    for (const Step& step : {Step{"pic", {1, 3}, "2,0,1,3"}, Step{"other", {0}, "4,3,2,1,0"},
                             Step{"pic", {5}, "2,0,1,3,5"}}) {
        SCOPED_TRACE(step.kept);
        Open(picture, step.picName);
        for (int sequin : step.paint) {
            screen->PaintSequin(*screen->sequins[static_cast<size_t>(sequin)]);
            // Compared after each sequin, so a text that strays from the list midway is caught
            // even if it comes right at the end.
            EXPECT_EQ(prefs.GetString(step.picName),
                      PaintingOrder::Join(screen->sequinSequenceArr));
        }
        EXPECT_EQ(prefs.GetString(step.picName), step.kept);
        screen->BackToMenu();
        // The return to the menu takes time; the next picture is opened only once it is over.
        w.StepFor(2.5);
    }
}

TEST_F(Painting, TheBackgroundTurnsBlackInTheGeneralViewAndBackWhenZoomedIn) {
    Open(Document({kBlue, kRed}));
    BoardCamera* camera = w->Provided<BoardCamera>();
    ASSERT_TRUE(camera && camera->IsGeneralView());
    const Color& background = Camera::Main(w.world())->backgroundColor;
    EXPECT_EQ(Hex(background), "000000");
    // Setting the zoom is enough to leave the general view; the background follows during the
    // steps after it.
    BronelOrbit::Instance()->SetZoomAmount(BronelOrbit::Instance()->paintZoomAmount);
    w.StepFor(0.5);
    EXPECT_EQ(Hex(background), Hex(screen->paintingColor));
}

TEST_F(Painting, TheLastSequinDeliveredTwiceFinishesOnce) {
    // Counts the calls and plays nothing, so the completion can be checked at once. Finishing by
    // painting must pass true; a picture that is complete when opened is the case for false.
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
    // The sequin is already painted, so this call must change nothing: a second append would leave
    // "0,1,1", and the counters checked below would stand at 2.
    screen->PaintSequin(last);  // and the magic wand, in the same frame
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(prefs.GetString("pic"), "0,1");
    EXPECT_EQ(prefs.GetInt("HasCompleteTemplateNumber"), 1);
    EXPECT_EQ(prefs.GetInt("CompleteTemplate_CommentGuideCount"), 1);
    EXPECT_TRUE(screen->isToShare);
    EXPECT_FALSE(screen->isInGame);
}

TEST_F(Painting, ACompletedPictureGoesThroughTheShareScreenToTheMenuAndOpensAgainToBeLookedAt) {
    Open(Document({kBlue}));
    screen->PaintSequin(*screen->sequins[0]);
    EXPECT_FALSE(MenuInFront());
    ContinueFromShare();
    EXPECT_TRUE(MenuInFront());
    EXPECT_EQ(screen->MCanvasGroup()->alpha, 0);
    // Leaving clears the board, so the second opening below starts from the stored progress and
    // not from sequins left in memory.
    EXPECT_TRUE(screen->sequins.empty());
    EXPECT_FALSE(screen->isToShare);

    // Opened again, it is complete at once: no start events; it stays, painted, with the top bar
    // and its back button on the screen, until the player leaves.
    said.clear();
    Open(Document({kBlue}));
    w.StepFor(4);
    EXPECT_TRUE(std::find(said.begin(), said.end(), "UpLoadStartEditor") == said.end());
    // Still 1 from the first time: looking at a finished picture again does not count as finishing
    // another.
    EXPECT_EQ(prefs.GetInt("HasCompleteTemplateNumber"), 1);
    EXPECT_FALSE(MenuInFront());
    EXPECT_EQ(screen->MCanvasGroup()->alpha, 1);
    ASSERT_EQ(screen->allPaintCount(), 1);
    EXPECT_TRUE(screen->sequins[0]->isPainted);
    const Rect back = w->Find("BackButton")->GetComponent<RectTransform>()->ScreenRect();
    // The whole button has to lie between 0 and 480, so a top bar that has slid out of view fails
    // here even though the screen's alpha is 1.
    EXPECT_GE(back.y, 0);
    EXPECT_LE(back.y + back.height, 480);
    TapBack();
    w.StepFor(2.5);
    EXPECT_TRUE(MenuInFront());
    EXPECT_TRUE(screen->sequins.empty());
}

TEST_F(Painting, BackPressedTwiceStartsOneReturn) {
    prefs.SetString("pic", "0");
    Open(Document({kBlue, kRed}));
    said.clear();
    screen->BackToMenu();
    // Comes before any step, while the first return is still under way; isToMenu is set by then
    // and the event must not be sent twice.
    screen->BackToMenu();
    EXPECT_EQ(std::count(said.begin(), said.end(), "UpLoadBackMenu"), 1);
    EXPECT_TRUE(screen->isToMenu);
    w.StepFor(2.5);
    EXPECT_TRUE(MenuInFront());
    // The flag has to be cleared at the end of the return, or the back button would be dead in the
    // next picture opened below.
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
    // The key is held for one step, so that a frame sees it pressed before it is let go.
    w.Step();
    w->Service<Input>().KeyUp(Key::Back);
    w.StepFor(2.5);
    EXPECT_TRUE(MenuInFront());
}

TEST_F(Painting, TheIdleHintPointsAtTheFirstUnfinishedColorOrAtTheFindTool) {
    // Otherwise a color would be chosen by itself, and the hand would have no reason to point at
    // the palette.
    screen->autoNext = false;
    prefs.SetString("pic", "0");
    Open(Document({kBlue, kRed, kGreen}));
    GameObject& hand = *screen->toturialHand;
    // Compares centers on the screen and allows 40 of distance, since the hand lies beside its
    // target and not exactly on it.
    auto handNear = [&](const GameObject& target) {
        const Vector2 a = hand.GetComponent<RectTransform>()->ScreenCenter();
        const Vector2 b = target.GetComponent<RectTransform>()->ScreenCenter();
        return Vector2::Distance(a, b) < 40;
    };
    // Hidden at 3 s and shown at 4 s: the hint's delay lies in between.
    w.StepFor(3);  // the idle time counts from the opening
    EXPECT_FALSE(hand.activeSelf());
    w.StepFor(1);
    ASSERT_TRUE(hand.activeSelf());
    EXPECT_TRUE(handNear(Toggles()[1]->gameObject()));  // blue is done: red is first

    // Choosing a color hides the hand and starts a new wait. Now that a color is chosen, the hint
    // points at the find tool.
    TapToggle(3);
    EXPECT_FALSE(hand.activeSelf());
    w.StepFor(6.5);
    ASSERT_TRUE(hand.activeSelf());
    EXPECT_TRUE(handNear(screen->findTool->gameObject()));

    // Never while the find tool's marker is on the board.
    hand.SetActive(false);
    // Any object set here counts as the marker. The 7 s that follow are longer than the 6.5 s
    // after which the hand came back above.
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
    // Blue is at 0 and 2, red at 1 and 3, so blue still has a sequin left after 0 is painted and
    // its toggle stays on until red is tapped.
    Open(Document({kBlue, kRed, kBlue, kRed}));
    TapToggle(1);
    screen->PaintSequin(*screen->sequins[0]);
    // Drops what choosing blue and painting reported, so that the list below holds the switch
    // alone.
    said.clear();
    TapToggle(2);
    // Blue's note and the shake of its painted sequin (which starts the effect), then red.
    EXPECT_EQ(said, (std::vector<std::string>{"note", "effect", "on " + Hex(kRed)}));
    ASSERT_TRUE(screen->curColor.has_value());
    EXPECT_EQ(Hex(*screen->curColor), Hex(kRed));
    EXPECT_TRUE(screen->sequins[1]->isColoring);
    // Sequin 2 is blue and unpainted; it must lose its highlight when the color changes.
    EXPECT_FALSE(screen->sequins[2]->isColoring);
    // The dot shows red's palette number, which counts from 1, not its list index 1.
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
    // Nine colors are finished, so the first unfinished one is the tenth, which lies beyond the
    // right edge of the view.
    prefs.SetString("pic", "0,1,2,3,4,5,6,7,8");
    screen->autoNext = true;
    Open(Document(colors));
    const auto toggles = Toggles();
    ASSERT_EQ(toggles.size(), 12u);
    EXPECT_TRUE(toggles[9]->toggle->isOn());
    const float W = screen->scroll->size().x;
    RectTransform* tenth = toggles[9]->gameObject().GetComponent<RectTransform>();
    // The position that puts the toggle's right edge 20 inside the view's right edge. With a view
    // 300 wide and a right edge at 500, for example, it is 300 - 520 = -220.
    const float expected = W - (tenth->anchoredPosition.x + tenth->size().x / 2 + 20);
    // Makes sure the palette really has to move; otherwise an unscrolled one could pass.
    ASSERT_LT(expected, 0);
    w.StepFor(1);
    EXPECT_NEAR(screen->content->gameObject().GetComponent<RectTransform>()->anchoredPosition.x,
                expected, 0.5f);

    screen->PaintSequin(*screen->sequins[9]);
    // Between the last sequin of a color and the next step no color is chosen, so curColor must
    // not be read until the step has picked the next one.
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
    // The two sides of the limit: 19 left sets the mark, 20 does not.
    for (const Case& c : {Case{19, true}, Case{20, false}}) {
        SCOPED_TRACE(c.sequins);
        screen->autoNext = false;
        Open(Document(std::vector<Color>(static_cast<size_t>(c.sequins), kBlue)), "many");
        // Cleared after the opening, so the value checked is the one set by the tap.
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
    // The document gives a sequin size but no sequins, so it cannot be opened.
    for (const Case& c : {Case{"unreadable document", R"({"SequinSize":0.1})", "0"}}) {
        SCOPED_TRACE(c.what);
        prefs.SetString("pic", c.saved);
        Open(c.document);
        EXPECT_TRUE(MenuInFront());
        EXPECT_EQ(screen->MCanvasGroup()->alpha, 0);
        EXPECT_EQ(PromptUI::Instance()->MCanvasGroup()->alpha, 1);
        EXPECT_FALSE(PromptUI::Instance()->ptompt_Text->text.empty());
        EXPECT_EQ(prefs.GetString("pic"), c.saved);  // stored progress is left alone
        EXPECT_TRUE(screen->sequins.empty());
        // The prompt has to be closed, since it would otherwise still be up over the next opening.
        PromptUI::Instance()->OnClickOk();
        w.StepFor(0.5);
    }
    // Nothing is left running: the next opening works.
    prefs.SetString("pic", "");
    Open(good);
    EXPECT_EQ(screen->allPaintCount(), 2);
    EXPECT_EQ(screen->MCanvasGroup()->alpha, 1);
}

TEST_F(Painting, AnUnusableSavedOrderIsSetAsideAndThePictureOpensWithWhatFits) {
    struct Case {
        const char* what;
        const char* saved;
        std::vector<int> painted;
    };
    const std::string picture = Document({kBlue, kRed, kGreen});
    PromptUI& prompt = *PromptUI::Instance();
    // The board has indexes 0 to 2, and reading stops at the first piece that does not fit.
    // "2,0,7,1" keeps 2 and 0 and drops the 1 after the 7, although it would fit; "1,x,2" keeps
    // just the 1.
    for (const Case& c :
         {Case{"an index off the board", "2,0,7,1", {2, 0}},
          Case{"a piece that does not parse", "1,x,2", {1}}, Case{"nothing that fits", "9", {}}}) {
        SCOPED_TRACE(c.what);
        prefs.SetString("pic", c.saved);
        // Leaves only this case's lines in the log, so the check for "pic_unreadable" cannot pass
        // on an earlier one.
        w.log().Clear();
        Open(picture);
        EXPECT_FALSE(MenuInFront());
        EXPECT_EQ(screen->MCanvasGroup()->alpha, 1);
        EXPECT_EQ(screen->sequinSequenceArr, c.painted);
        // The player's text is kept whole under a second key before "pic" is cut down to the part
        // that fits.
        EXPECT_EQ(prefs.GetString("pic_unreadable"), c.saved);
        EXPECT_EQ(prefs.GetString("pic"), PaintingOrder::Join(c.painted));
        EXPECT_TRUE(w.log().Contains("pic_unreadable"));
        EXPECT_EQ(prompt.MCanvasGroup()->alpha, 1);
        EXPECT_FALSE(prompt.ptompt_Text->text.empty());
        prompt.OnClickOk();
        w.StepFor(0.5);

        // The player is told once: the next opening finds an order that fits.
        screen->BackToMenu();
        w.StepFor(2.5);
        Open(picture);
        EXPECT_EQ(prompt.MCanvasGroup()->alpha, 0);
        EXPECT_EQ(screen->sequinSequenceArr, c.painted);
        screen->BackToMenu();
        w.StepFor(2.5);
    }
}

TEST_F(Painting, ASwatchShowsItsColorInEveryState) {
    screen->autoNext = false;
    Open(Document({kBlue, kRed, kGreen}));
    const auto toggles = Toggles();
    auto swatchesShowTheirColors = [&](const char* state) {
        SCOPED_TRACE(state);
        for (ToggleSequinSelect* t : toggles) {
            EXPECT_EQ(Hex(t->sequinImage->color), Hex(t->myColor)) << "color " << t->index;
            EXPECT_EQ(t->sequinImage->color.a, 1) << "color " << t->index;
        }
    };
    swatchesShowTheirColors("opened");
    TapToggle(1);
    swatchesShowTheirColors("the first selected");
    TapToggle(1);
    swatchesShowTheirColors("the selected one tapped again");
    // Red has this one sequin, so painting it finishes the color and disables its toggle.
    PaintByStroke(1);
    ASSERT_TRUE(toggles[1]->disable);
    TapToggle(2);
    swatchesShowTheirColors("a finished one tapped");

    // Held down, a swatch shows a darker shade of its own color.
    Input& input = w->Service<Input>();
    const Vector2 green = toggles[2]->gameObject().GetComponent<RectTransform>()->ScreenCenter();
    input.PointerDown(1, green);
    w.Step();
    // The shade is the color multiplied by 0.8; letting go must bring back the full color, which
    // the next check looks at.
    EXPECT_EQ(Hex(toggles[2]->sequinImage->color), Hex(kGreen * 0.8f));
    input.PointerUp(1, green);
    w.Step();
    swatchesShowTheirColors("all let go");

    // And on the screen, once the painted sequin's toggle is back from its flight: the blue and
    // the finished red, above their number and mark.
    w.StepFor(1.2);
    // The checks so far read the components; this one reads the drawn pixels, so something lying
    // over the swatch would show too.
    pixels.Render();
    for (ToggleSequinSelect* t : {toggles[0], toggles[1]}) {
        const Vector2 above = t->sequinImage->rectTransform()->ScreenCenter() + Vector2{0, 11};
        EXPECT_TRUE(Near(pixels.At(above), Color32::From(t->myColor), 12)) << "color " << t->index;
    }
}

TEST_F(Painting, EveryPaletteNumberStandsOutFromItsSwatch) {
    // From nearly black to white. The two middle greys are the hard ones, since neither a white
    // nor a black number stands out from them by much.
    const std::vector<Color> colors{Color(0.05f, 0.05f, 0.1f),  Color(0.35f, 0.2f, 0.1f),
                                    Color(0.47f, 0.47f, 0.47f), Color(0.5f, 0.5f, 0.5f),
                                    Color(0.1f, 0.3f, 0.9f),    Color(0.85f, 0.1f, 0.1f),
                                    Color(1, 0.85f, 0.2f),      Color(1, 1, 1)};
    Open(Document(colors));
    ASSERT_EQ(Toggles().size(), colors.size());
    for (ToggleSequinSelect* t : Toggles())
        EXPECT_GE(ContrastRatio(t->indexText->color, t->myColor), 4.5f) << Hex(t->myColor);
}

TEST_F(Painting, ABackTapWhileTheCompletionRunsStartsNoReturnAndKeepsThePicture) {
    prefs.SetString("pic", "0");
    screen->autoNext = false;
    Open(Document({kBlue, kRed}));
    said.clear();
    PaintByStroke(1);
    // Guards the rest of the test: without a running completion the tap below would be an ordinary
    // return.
    ASSERT_TRUE(screen->complete());
    w.StepFor(0.1);  // the top bar slides away
    TapBack();
    ContinueFromShare();
    EXPECT_TRUE(MenuInFront());
    // The way to the menu led through the share screen, so the event of an ordinary return must be
    // absent.
    EXPECT_EQ(std::count(said.begin(), said.end(), "UpLoadBackMenu"), 0);
    EXPECT_EQ(prefs.GetInt("TemplateCompletepic"), 1);
    auto bytes = Files::ReadBytes(data / "pic.png");
    ASSERT_TRUE(bytes);
    auto image = Png::Decode(*bytes);
    ASSERT_TRUE(image);
    int opaque = 0;
    // Four bytes make a pixel, with alpha in the last: starting at 3 and going on by 4 visits each
    // alpha and counts the opaque ones. More than 100 of them tell a real picture from an empty
    // one.
    for (size_t i = 3; i < image->rgba.size(); i += 4) opaque += image->rgba[i] == 255;
    EXPECT_GT(opaque, 100);

    // Whatever asks for it, a capture of the cleared board leaves the picture as it is.
    ASSERT_TRUE(screen->sequins.empty());
    // The board is empty now and the target is the picture saved above. The capture has to report
    // that it saved nothing and leave the file's bytes the same.
    screen->StartRoutine(screen->CaptureScreenShot(nullptr, 512, data / "pic.png"));
    w.StepFor(1);
    EXPECT_FALSE(screen->lastCaptureSaved);
    EXPECT_EQ(Files::ReadBytes(data / "pic.png"), bytes);
}

TEST_F(Painting, EverySequinIsFlushedAtOnceAndPausingAndQuittingFlush) {
    screen->autoNext = false;
    Open(Document({kBlue, kRed}));
    ASSERT_GT(prefs.pendingChanges(), 0u);  // the opening counts itself without a flush
    // Pausing must flush by itself, since an app in the background may be ended without another
    // chance.
    w->SetApplicationPaused(true);
    EXPECT_EQ(prefs.pendingChanges(), 0u);
    w->SetApplicationPaused(false);

    PaintByStroke(0);
    // No step or pause comes between the stroke and these checks: the sequin must be flushed by
    // the stroke itself.
    EXPECT_EQ(prefs.GetString("pic"), "0");
    EXPECT_EQ(prefs.pendingChanges(), 0u);

    screen->BackToMenu();
    w.StepFor(2.5);
    Open(Document({kGreen}), "other");
    // Makes sure there is something for Quit to flush; with nothing pending the last check would
    // prove nothing.
    ASSERT_GT(prefs.pendingChanges(), 0u);
    w->Quit();
    EXPECT_EQ(prefs.pendingChanges(), 0u);
}

TEST_F(Painting, TheNextColorIsScrolledIntoViewFromEitherEdge) {
    std::vector<Color> colors;
    for (int i = 0; i < 12; ++i)
        colors.push_back(Color(0.05f + 0.07f * static_cast<float>(i), 0.5f, 0.9f, 1));
    prefs.SetString("pic", "1,2,3,4,5,6,7,8,9,10");  // only the first and the last are left
    screen->autoNext = true;
    Open(Document(colors));
    const auto toggles = Toggles();
    ASSERT_TRUE(toggles[0]->toggle->isOn());

    // The player scrolls to the end of the palette and chooses the last color.
    const Vector2 middle = screen->scroll->ScreenCenter();
    // Three drags of 200 to the left bring the far end of the palette into view, so that the
    // twelfth toggle can be tapped.
    for (int i = 0; i < 3; ++i) Drag(middle + Vector2{100, 0}, middle - Vector2{100, 0});
    w.StepFor(1);
    TapToggle(12);
    ASSERT_TRUE(toggles[11]->toggle->isOn());
    // Its only sequin painted, the first color, now off the left edge, comes back by itself.
    PaintByStroke(11);
    w.StepFor(1);
    ASSERT_TRUE(toggles[0]->toggle->isOn());
    const Rect view = screen->scroll->ScreenRect();
    const Vector2 first = toggles[0]->gameObject().GetComponent<RectTransform>()->ScreenCenter();
    // The toggle's center must lie within the view, which takes a scroll back to the right, the
    // opposite way from the test with the tenth color.
    EXPECT_GE(first.x, view.x);
    EXPECT_LE(first.x, view.x + view.width);
    const Vector2 hand = screen->toturialHand->GetComponent<RectTransform>()->ScreenCenter();
    EXPECT_LT(Vector2::Distance(hand, first), 40);
}

TEST_F(Painting, TheEffectEditorAddsTheLampInThePaintingOrder) {
    const std::string source = Document({kBlue, kRed, kBlue});
    // The saved order is what the lamp must follow: 2 first and then 0, not the order of the
    // board.
    prefs.SetString("pic", "2,0");
    Open(source);
    screen->editor_SVG = source;
    // The choice 2 is the lamp, which shows below as effectType 2.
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
    // With 13 sequins the last index is 12, so 13 is one too many. Blanks, signs, empty pieces and
    // numbers too large for an int spoil the whole text. The empty text fails too, so a caller has
    // to treat it as nothing painted before parsing.
    for (const char* bad : {"", "1,,2", "1,", "a", "13", "-1", "1 ,2", "99999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(PaintingOrder::Parse(bad, 13));
    }
}

TEST(ExitState, TextsOfTheAppExitEvent) {
    EXPECT_EQ(ExitStateText(ExitState::List), "list");
    EXPECT_EQ(ExitStateText(ExitState::Unlock_Prop_Reward), "unlock_prop_reward");
    EXPECT_EQ(ExitStateText(ExitState::Interstitial), "interstitial");
    // A number without a text of its own gives an empty string, whether it is too high or
    // negative.
    EXPECT_EQ(ExitStateText(static_cast<ExitState>(14)), "");
    EXPECT_EQ(ExitStateText(static_cast<ExitState>(-1)), "");
}

}  // namespace
}  // namespace sparvo::testing
