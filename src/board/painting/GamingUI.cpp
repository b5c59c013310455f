/*
 * Takes the painting screen through one picture at a time, from opening to the return to the menu.
 * Show starts the Opening routine, which reads the document, builds the sequins and replays the
 * stored painting order over them. From then on that order, a list of positions in the sequin
 * vector, is the measure of progress: PaintSequin appends to it and saves it, and the picture is
 * complete once it is as long as the board. Completion leads to the replay, leaving leads through
 * a save and a cover fade to the menu. The flags isInGame, isToShare and isToMenu keep these roads
 * from being entered twice or crossing.
 */
#include "board/painting/GamingUI.h"

#include <unordered_map>

#include "board/CameraSequinDotDetect.h"
#include "board/RestoredPaint.h"
#include "board/SequinDocument.h"
#include "board/SvgLinePivot.h"
#include "board/painting/BoardCamera.h"
#include "board/painting/ChestCount.h"
#include "board/painting/CompletionEvent.h"
#include "board/painting/IdleHint.h"
#include "board/painting/KeyEvents.h"
#include "board/painting/PaintingAdverts.h"
#include "board/painting/PaintingAnalytics.h"
#include "board/painting/PaintingChoices.h"
#include "board/painting/PaintingEffects.h"
#include "board/painting/PaintingGallery.h"
#include "board/painting/PaintingLooks.h"
#include "board/painting/PaintingProgress.h"
#include "board/painting/PaintingRecorder.h"
#include "board/painting/PaintingRewards.h"
#include "board/painting/PaintingSound.h"
#include "board/painting/PaintingTools.h"
#include "board/painting/PaletteBar.h"
#include "board/painting/ParticleBrush.h"
#include "board/painting/RatingGuide.h"
#include "board/painting/ToggleSequinSelect.h"
#include "catalog/screens/AdvertBridge.h"
#include "catalog/screens/PromptUI.h"
#include "catalog/screens/UIController.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiTweens.h"
#include "presentation/Texts.h"

namespace sparvo {

namespace {

constexpr float kBarHidden = -600;  // the bottom bar's whole height below the screen
constexpr float kBarShown = -250;
constexpr int kInterstitialBackMenu = 3;
constexpr float kChestCountForMagicWand = 20;

}  // namespace

// Lifecycle ---------------------------------------------------------------------------------------

void GamingUI::Awake() {
    BaseUI<GamingUI>::Awake();
    canvasGroup = MCanvasGroup();
    Chest().Restore();

    // Each service provided here has its matching Withdraw in OnDestroy; a new one needs both, or
    // the world would keep pointing at a destroyed screen.
    world().Provide<PictureScreen>(*this);
    world().Provide<PaletteToggles>(*this);
    world().Provide<PaintableBoard>(*this);
}

void GamingUI::Start() {
    autoNext = Feature<PaintingChoices>().AutoToggle();
    Feature<PaintingTools>().RefreshButtons();
    if (PlayerPrefs::GetInt("VideoCanvasGo") != 0) Feature<PaintingTools>().ShowMagicWandButton();
}

void GamingUI::OnDestroy() {
    world().Withdraw<PictureScreen>(*this);
    world().Withdraw<PaletteToggles>(*this);
    world().Withdraw<PaintableBoard>(*this);
}

void GamingUI::OpenPicture(const std::string& svg, const std::string& picName) {
    // Starts from an empty item, so no field of the previous picture's item is reported with this
    // one; only the name is known on this road.
    curItemData = ItemData{};
    curItemData.picName = picName;
    Show(svg, picName);
}

void GamingUI::OnMenuShown() {
    exitState = pre_ExitState = ExitState::List;
}

void GamingUI::OnEnable() {
    PaintingAdverts& adverts = Feature<PaintingAdverts>();
    // The listeners hold a Ref instead of this, and look the screen up at each call, because an
    // event can fire after the screen is gone. The event pointers are kept as well, so that
    // OnDisable unsubscribes from the very events subscribed to here; an id of -1 means no
    // subscription.
    Ref<GamingUI> self(this);
    bannerEvent_ = adverts.OnBannerShow();
    rewardEvent_ = adverts.OnWatchRewardedCompleted();
    if (bannerEvent_)
        bannerListener_ = bannerEvent_->Subscribe([self] {
            if (GamingUI* s = self.Get()) s->OnBannerShow();
        });
    if (rewardEvent_)
        rewardListener_ = rewardEvent_->Subscribe([self] {
            if (GamingUI* s = self.Get()) s->Feature<PaintingRewards>().OnCompleteReward();
        });
}

void GamingUI::OnDisable() {
    if (bannerEvent_ && bannerListener_ >= 0) bannerEvent_->Unsubscribe(bannerListener_);
    if (rewardEvent_ && rewardListener_ >= 0) rewardEvent_->Unsubscribe(rewardListener_);
    bannerEvent_ = rewardEvent_ = nullptr;
    bannerListener_ = rewardListener_ = -1;
}

// True means the name is known, not that something was done: a SelectColor whose argument is not a
// Color makes any_cast return null, and the message is taken without effect.
bool GamingUI::ReceiveMessage(std::string_view name, const std::any& arg) {
    if (name == "SelectColor") {
        if (const Color* color = std::any_cast<Color>(&arg)) SelectColor(*color);
        return true;
    }
    if (name == "UnSelectColor") {
        UnSelectColor();
        return true;
    }
    if (name == "Editor_GetGameFuncName") {
        if (const std::string* answer = std::any_cast<std::string>(&arg))
            Editor_GetGameFuncName(*answer);
        return true;
    }
    return false;
}

// Opening -----------------------------------------------------------------------------------------

void GamingUI::Show(const std::string& svgText, const std::string& picName) {
    // A second call while a picture is still opening is dropped. Opening and OpeningStopped
    // therefore both have to empty the handle when they end, or no further picture could be
    // opened.
    if (routine.IsRunning()) return;
    PaintingTools& tools = Feature<PaintingTools>();
    PaintingLooks& looks = Feature<PaintingLooks>();
    tools.HideMaskButton();
    tools.ResetForPicture();
    isInGame = true;
    showingPopAnim = true;
    looks.ChangeColor(Color::White(), true);
    looks.SetSequinType(picName);
    saveDataName = picName;
    routine = StartRoutine(Opening(svgText));
    Feature<ParticleBrush>().HideParticleBrush();
    tools.ForgetFindRoutine();
    if (BoardCamera* camera = BoardView()) {
        camera->SetUserCanGestures(true);
        camera->ClearPress();
    }
    exitState = ExitState::Editor;
    looks.RefreshRewardIcons();
    looks.RestartTutorial();
    // With nothing stored yet the default 1 is read, so the first opening writes 2, the second 3.
    PlayerPrefs::SetInt("first_initial_end_count",
                        PlayerPrefs::GetInt("first_initial_end_count", 1) + 1);
}

Routine GamingUI::Opening(std::string svgText) {
    BaseUI<GamingUI>::Show();
    sequinSequenceArr.clear();
    sequins.clear();
    indexOf_.clear();
    flashingAreaDic.clear();
    fhColorDic.clear();
    horseRaceLampArr.clear();
    SequinEffectsType = 0;
    viewingFinished_ = false;
    curColor.reset();  // a selection left from the last picture would block the automatic one
    if (Text* label = finishShow.Get()) label->gameObject().SetActive(false);
    Hint().Restart();
    generalViewColor = false;
    if (BoardCamera* camera = BoardView()) camera->ResetParticleColor();
    co_await NextFrame();

    if (BoardCamera* camera = BoardView()) camera->Reset(BoardCamera::Move | BoardCamera::Scale, 0);
    std::string error;
    auto document = SequinDocument::Read(svgText, SequinDocumentReader::PaintingScreen, &error);
    if (!document) {
        OpeningStopped("the picture document cannot be read: " + error);
        co_return;
    }
    if (!BuildBoard(*document)) {
        OpeningStopped("the board cannot be built");
        co_return;
    }
    // Needs the built board, because the stored order is restored against the number of sequins.
    // It also has to come before complete() is asked below, which compares the restored order's
    // length with that number.
    RestoreProgress();
    colorDic = PaletteBar::CountColors(sequins);
    ShowToggleSequinWithColorDic(colorDic);
    co_await WaitSeconds(0.3);

    // Nothing is awaited from here on. The flag tells Hide not to stop this routine should one of
    // the calls below lead there, since the routine would then be stopping itself in the middle of
    // its last steps.
    openingEnding_ = true;
    if (!complete()) {
        PaintingRewards& rewards = Feature<PaintingRewards>();
        PaintingAnalytics& analytics = Feature<PaintingAnalytics>();
        if (AdvertsOn()) rewards.StartRandomRewardWatch();
        rewards.PrepareRandomReward();
        analytics.TemplateEvent("First_start_editor", curItemData);
        analytics.TemplateEvent("UpLoadStartEditor", curItemData);
        analytics.OpenTemplate();
    } else {
        GameFinish(false);
    }
    FadeTranslation(0, [](GamingUI& screen) { screen.AfterOverlayFadedOut(); });
    openingEnding_ = false;
    routine = {};
}

bool GamingUI::BuildBoard(const SequinDocument& document) {
    SequinEffectsType = document.effectType;
    flashingAreaDic = document.flashingAreas;
    horseRaceLampArr = document.lamp;
    fhColorDic = document.effectColors;
    CameraSequinDotDetect* builder = CameraSequinDotDetect::Instance();
    if (!builder) return false;
    const std::vector<Sequin*> built =
        builder->MakeSvgDots(document.sequins, document.sequinSize, false);
    // The painting order stores positions, so the board must match the document one to one. If 500
    // sequins were asked for and 499 came back, a stored position could stand for another sequin,
    // and the opening is given up instead.
    if (built.size() != document.sequins.size()) return false;
    std::unordered_map<Color32, float> sizes(document.colorSizes.begin(),
                                             document.colorSizes.end());
    builder->ChangeSequinSize(document.sequinSize, sizes);
    ++boardVersion;
    sequins.reserve(built.size());
    indexOf_.reserve(built.size());
    for (Sequin* sequin : built) {
        // The size is read before the sequin is appended, so it is the sequin's own position: the
        // first gets 0, the second 1. PaintSequin uses this index to turn a sequin into its entry
        // in the painting order without a search through the board.
        indexOf_.emplace(sequin, static_cast<int>(sequins.size()));
        sequins.emplace_back(sequin);
    }
    return true;
}

void GamingUI::RestoreProgress() {
    PaintingProgress::Restored restored = Progress().RestoreOrder(saveDataName, allPaintCount());
    sequinSequenceArr = std::move(restored.order);
    // Brings the kept text in line with the restored order before the first stroke, as PaintSequin
    // hands both to KeepOrder together.
    PaintingProgress::StartKeeping(sequinSequenceArr, keptOrder_);
    RestoredPaint::PaintInOrder(sequins, sequinSequenceArr);
    if (restored.setAside) TellOrderSetAside();
}

void GamingUI::TellOrderSetAside() {
    const std::string text = Feature<Texts>().Localize("ID_PROGRESS_DAMAGED");
    if (PromptUI* prompt = PromptUI::Instance()) prompt->ShowPrompt(text);
}

// Undoes what Show and the first half of Opening set up, then returns to the menu and tells the
// player. It runs inside the Opening routine, which must end right after the call. The base
// class's Hide is enough here, because the play that this class's own Hide winds up has not begun.
void GamingUI::OpeningStopped(const std::string& why) {
    Log::Error(why);
    routine = {};
    ClearBoard();
    sequinSequenceArr.clear();
    colorDic.clear();
    ShowToggleSequinWithColorDic(colorDic);
    isInGame = false;
    showingPopAnim = false;
    BaseUI<GamingUI>::Hide();
    FadeTranslation(0, nullptr);
    GoToMenu();
    const std::string text = Feature<Texts>().Localize("ID_LOADING_FAIL");
    if (PromptUI* prompt = PromptUI::Instance()) prompt->ShowPrompt(text);
}

// Runs when the cover is gone, which may be before FadeTranslation has returned to Opening. A
// finished picture gets no bar, banner or palette entrance; an unfinished one slides its bar in,
// and the banner and palette wait for the end of that slide.
void GamingUI::AfterOverlayFadedOut() {
    if (complete()) {
        if (Animator* animator = gaming_Ani.Get(); animator && viewingFinished_)
            animator->SetTrigger("View");
        return;
    }
    Feature<PaintingSound>().PlayEnterTemplate();
    if (Animator* animator = gaming_Ani.Get()) animator->SetTrigger("Show");
    RectTransform* bar = bottomBar.Get();
    Ref<GamingUI> self(this);
    auto barIn = [self] {
        GamingUI* s = self.Get();
        if (!s) return;
        if (s->AdvertsOn()) s->Feature<PaintingAdverts>().ShowBanner();
        s->toggleShow = s->StartRoutine(s->ToggleShow());
        s->Feature<PaintingEffects>().StartBannerShow();
    };
    // Without a bar there is no slide to wait for, so its follow-up runs directly. Past this point
    // the bar exists, and the null that MoveBottomBar returns for a missing one cannot reach the
    // OnComplete call.
    if (!bar) {
        barIn();
        return;
    }
    // Set to the hidden position first, so the slide covers the full way from -600 to -250
    // wherever the bar was left before.
    bar->anchoredPosition = {0, kBarHidden};
    MoveBottomBar(kBarShown, "GamingShow")->OnComplete(barIn);
}

// Painting ----------------------------------------------------------------------------------------

void GamingUI::PaintSequin(Sequin& sequin) {
    auto found = indexOf_.find(&sequin);
    // A sequin that is not on this board, or that a stroke and the wand both delivered, is painted
    // once: a second entry in the painting order would count it twice.
    if (found == indexOf_.end() || sequin.isPainted) return;
    sequinSequenceArr.push_back(found->second);
    Progress().KeepOrder(saveDataName, sequinSequenceArr, keptOrder_);
    // The chest's count is written after the order and flushes both: the sequin is on disk now.
    Chest().Advance(Feature<PaintingRewards>(), savingFailed_);
    Hint().Restart();
    DestroyFindMarker();
    if (BoardCamera* camera = BoardView()) camera->SetParticleColor(sequin.sequinColor);
    sequin.Paint();
    ToggleSequinSelect* t = Palette().Find(sequin.sequinColor);
    // What is left of the color after this sequin. With 20 left the reward mark stays as it is,
    // with 19 it is set; a color without a toggle counts as 0 left and sets it too.
    const int left = t ? t->PaintThisColor() : 0;
    lastTime = world().time().time();
    if (left < kFewLeftForReward) patchLess_20 = true;
    // Asked last on purpose. The order already reached its full length at the push_back above, but
    // finishing there would start the ending before the last sequin was painted and its color
    // counted down.
    if (complete()) GameFinish(true);
}

// Each frame --------------------------------------------------------------------------------------

void GamingUI::Update() {
    PaintingTools& tools = Feature<PaintingTools>();
    Input* input = world().FindService<Input>();
    // The phone's back key leaves the picture, as the back button does.
    if (input && input->GetKeyDown(Key::Back) && (isInGame || viewingFinished_) && canvasGroup &&
        canvasGroup->alpha == 1)
        BackToMenu();
    if (input && input->GetKeyDown(Key::Space)) tools.StartMagicWand();
    // Once the stored value is set, the wand's button is shown each frame. Until then the
    // introduction waits for the chest's slider to reach 20 and for the camera to report no stroke
    // in progress, so the panel does not open under a painting finger. A missing camera counts as
    // not painting.
    if (PlayerPrefs::GetInt("VideoCanvasGo") != 0) {
        tools.ShowMagicWandButton();
    } else if (BoardCamera* camera = BoardView();
               !(camera && camera->IsPainting()) && VideoBagSlider &&
               VideoBagSlider->value() >= kChestCountForMagicWand) {
        tools.ShowMagicWandIntro();
        tools.ShowMagicWandButton();
    }
    const PaintingLooks& looks = Feature<PaintingLooks>();
    // While the tutorial hand or the looks panel is up, the rest of the frame is skipped: the
    // background does not change, no color is chosen automatically and the idle hint gets no tick.
    if (looks.TutorialHandActive() || looks.PanelAlpha() > 0.5f) {
        Hint().HideHand();
        return;
    }
    if (!canvasGroup || canvasGroup->alpha != 1) return;
    FollowGeneralView();
    AutoNextColor();
    Hint().Tick({.deltaTime = world().time().deltaTime(),
                 .findMarkerShown = static_cast<bool>(worldToturialhand),
                 .pictureComplete = complete(),
                 .colorChosen = curColor.has_value() || autoNext},
                Palette());
}

void GamingUI::FollowGeneralView() {
    BoardCamera* camera = BoardView();
    if (!camera) return;
    const bool general = camera->IsGeneralView();
    // Called each frame, but a fade starts only when the view changes between whole and close.
    // Without the remembered value a new fade would be started in every frame.
    if (general == generalViewColor) return;
    generalViewColor = general;
    background_.FadeTo(world(), general ? generalColor : paintingColor, *this);
}

void GamingUI::DestroyFindMarker() {
    if (GameObject* marker = worldToturialhand.Get()) world().Destroy(*marker);
    // Cleared along with the object because Update takes a set reference as a marker still on the
    // board and passes that to the idle hint.
    worldToturialhand = nullptr;
}

// Completion --------------------------------------------------------------------------------------

void GamingUI::GameFinish(bool isStart) {
    if (!isStart) {
        ShowFinishedPicture();
        return;
    }
    Hint().HideHand();
    SelectColor(Color::White());
    Feature<PaintingRewards>().StopRandomReward();
    // Lets a completion through once. A further call while it is under way neither raises the
    // completed count nor starts another replay, and BackToMenu reads the same flag to stay out of
    // the way.
    if (isToShare) return;
    isInGame = false;
    isToShare = true;
    if (BoardCamera* camera = BoardView()) camera->SetUserCanGestures(false);
    PlayerPrefs::SetInt("HasCompleteTemplateNumber",
                        PlayerPrefs::GetInt("HasCompleteTemplateNumber") + 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("CompleteTemplate_CommentGuideCount",
                        PlayerPrefs::GetInt("CompleteTemplate_CommentGuide") + 1);
    PlayerPrefs::SetInt("CompleteTemplate_CommentGuide", 1);
    if (BoardCamera* camera = BoardView())
        camera->Reset(BoardCamera::Move | BoardCamera::Scale, 0.8f);
    // Must come before the bar's slide. It takes the banner's lift off in one step, for example
    // from -50 back to -250 with the default lift of 200, and the slide to -600 then starts from
    // there. Afterwards the subtraction and the tween would both be writing the same y.
    LowerBarsAfterBanner();
    if (Animator* animator = gaming_Ani.Get()) animator->SetTrigger("Hide");
    MoveBottomBar(kBarHidden, "GamingHide");
    Feature<PaintingSound>().PlayCompleteTemplate();
    Feature<KeyEvents>().KeyEvent("pic_complete", PlayerPrefs::GetInt("HasCompleteTemplateNumber"),
                                  -1);
    // Without a completion effect the replay follows at once.
    if (!Feature<PaintingEffects>().PlayCompleteEffect(true)) StartRoutine(RecordVideo(true, false));
}

void GamingUI::ShowFinishedPicture() {
    // A picture that was complete when opened stays to be looked at, painted, with the top bar
    // and its way back, until the player leaves.
    Hint().HideHand();
    Feature<PaintingRewards>().StopRandomReward();
    isInGame = false;
    // With isInGame off, this flag is what lets Update still accept the back key. It has to be set
    // before Opening fades the cover, because AfterOverlayFadedOut reads it to trigger the viewing
    // animation.
    viewingFinished_ = true;
}

// Continues a completion for which PlayCompleteEffect returned true; otherwise GameFinish has
// started the same routine itself.
void GamingUI::AfterCompleteEffect(bool isStart) {
    StartRoutine(RecordVideo(isStart, false));
}

void GamingUI::LogTaskEventWithPageNew() {
    const std::string source = Feature<PaintingGallery>().MenuSource();
    const bool isTest = curItemData.picName == PlayerPrefs::GetString("CurrentTemplate_picName");
    OrderedJson properties = CompletionEvent::Properties(curItemData, source, isTest);
    Feature<PaintingAnalytics>().Complete(properties);
}

// Leaving -----------------------------------------------------------------------------------------

void GamingUI::BackToMenu() {
    if (isToShare) return;  // a completion under way takes the player on by itself
    PlayerPrefs::DeleteKey("ValueChangedCount");
    PlayerPrefs::DeleteKey("CompleteTemplate_CommentGuide");
    Hint().HideHand();
    Feature<PaintingRewards>().StopRandomReward();
    const std::string recording = Feature<PaintingRecorder>().RecorderPath();
    if (!recording.empty() && Files::Exists(recording)) Files::Remove(recording);
    // A second press during the way back ends here. The steps above can be repeated without harm,
    // those below must run once per return; AfterOverlayFadedIn clears the flag when the menu is
    // in place.
    if (isToMenu) return;
    isInGame = false;
    viewingFinished_ = false;
    isToMenu = true;
    if (BoardCamera* camera = BoardView()) {
        camera->Reset(BoardCamera::Move | BoardCamera::Scale, 0.8f);
        camera->SetUserCanGestures(false);
    }
    StartRoutine(ReturnToMenu());
    Feature<PaintingAnalytics>().TemplateEvent("UpLoadBackMenu", curItemData);
    LowerBarsAfterBanner();
    if (Animator* animator = gaming_Ani.Get()) animator->SetTrigger("Hide");
    MoveBottomBar(kBarHidden, "GamingHide");
    Feature<PaintingTools>().HideNoRewardTip();
    DestroyFindMarker();
    Feature<PaintingTools>().HideMaskButton();
    if (firstBackToMenu) {
        firstBackToMenu = false;
        Feature<AdvertBridge>().CheckStoreVersion();
        Feature<AdvertBridge>().CheckDownloadVersion();
    }
    Feature<PaintingGallery>().StartPreviewVideos();
}

Routine GamingUI::ReturnToMenu() {
    Feature<PaintingRewards>().StopRandomReward();
    // Slightly longer than the 0.8 seconds given to the camera's reset in BackToMenu, so the
    // progress is saved after the board has come back to its starting view.
    co_await WaitSeconds(0.9);
    if (paintedCount() > 0) co_await SaveProgressOnLeaving();
    // Activated before the fade, because FadeTranslation treats an inactive cover as off screen
    // and would jump to the final alpha, showing the board vanish.
    if (CanvasGroup* cover = Translation()) cover->gameObject().SetActive(true);
    FadeTranslation(1, [](GamingUI& screen) { screen.AfterOverlayFadedIn(); });
}

// The cover hides the screen now, so the board can be removed and the menu brought up unseen
// before the cover fades out again.
void GamingUI::AfterOverlayFadedIn() {
    Hide();
    ClearBoard();
    GoToMenu();
    if (AdvertsOn()) {
        PaintingAdverts& adverts = Feature<PaintingAdverts>();
        RatingGuide& rating = Feature<RatingGuide>();
        // Asked once and used for both branches. If the rating guide is due it opens in any case,
        // with the advert before it only when the further conditions hold; if it is not,
        // availability alone decides. Either way at most one interstitial is requested per return.
        const bool interstitial = adverts.IsAviableInterstitial("back_menu");
        if (rating.ShowGuide()) {
            if (adverts.CommentTF() && PlayerPrefs::GetInt("UserLevel") != 1000 && interstitial)
                adverts.ShowInterstitial(kInterstitialBackMenu, "back_menu");
            rating.OpenGuide();
        } else if (interstitial) {
            adverts.ShowInterstitial(kInterstitialBackMenu, "back_menu");
        }
    }
    isToMenu = false;
    FadeTranslation(0, [](GamingUI& screen) { screen.Feature<PaintingAdverts>().DestroyBanner(); });
}

void GamingUI::GoToMenu() {
    if (UIController* controller = UIController::Instance()) {
        controller->BackToMenu();
    } else {
        gameObject().SendMessageUpwards("BackToMenu");
    }
}

// The index is keyed by sequin addresses, so it must be emptied together with the vector; a later
// sequin at a reused address could otherwise be found under an old position. The raised version
// tells holders of their own index to rebuild it. On the empty board complete() is true, since any
// painted count is at least 0.
void GamingUI::ClearBoard() {
    if (CameraSequinDotDetect* builder = CameraSequinDotDetect::Instance())
        builder->RemoveChildren();
    if (SvgLinePivot* pivot = SvgLinePivot::Instance()) pivot->RemoveChildren();
    sequins.clear();
    indexOf_.clear();
    ++boardVersion;
}

CanvasGroup* GamingUI::Translation() const {
    return Feature<PaintingGallery>().Translation();
}

// Calls then once the cover has the wanted alpha, after the tween or, with no cover or no visible
// fade, before this method returns. Callers must have their state ready beforehand. At alpha 0 the
// cover is also deactivated.
void GamingUI::FadeTranslation(float alpha, void (*then)(GamingUI&)) {
    Ref<GamingUI> self(this);
    auto done = [self, then, alpha] {
        GamingUI* screen = self.Get();
        if (!screen) return;
        if (alpha == 0) {
            if (CanvasGroup* cover = screen->Translation()) cover->gameObject().SetActive(false);
        }
        if (then) then(*screen);
    };
    CanvasGroup* cover = Translation();
    if (!cover) {
        done();
        return;
    }
    // An earlier fade must end before the shortcut below writes the alpha, or it would go on
    // changing it afterwards.
    world().tweens().KillTweens(*cover);
    // A cover that is off screen, or already at that alpha, shows no fade: a picture opened
    // without the gallery's cover in front starts at once.
    if (!cover->gameObject().activeInHierarchy() || cover->alpha == alpha) {
        cover->alpha = alpha;
        done();
        return;
    }
    DOFade(*cover, alpha, 0.5f)->OnComplete(done);
}

void GamingUI::Hide() {
    // Leaving in the middle of an opening stops it, so that it does not go on building a board for
    // a hidden screen.
    if (routine.IsRunning() && !openingEnding_) StopRoutine(routine);
    if (GameObject* indicator = loading.Get()) indicator->SetActive(false);
    PlayerPrefs::Save();
    Feature<PaintingTools>().ForgetFindRoutine();
    if (BoardCamera* camera = BoardView()) {
        camera->SetUserCanGestures(true);
        camera->ResetParticleColor();
    }
    waitTime = 0;
    DestroyFindMarker();
    Feature<PaintingRewards>().StopRandomRewardEligibility();
    patchLess_20 = false;
    Feature<PaintingLooks>().StopTutorial();
    Feature<PaintingLooks>().SaveType();
    BaseUI<GamingUI>::Hide();
}

bool GamingUI::AdvertsOn() const {
    return Feature<PaintingAdverts>().ShouldShowADS();
}

BoardCamera* GamingUI::BoardView() const {
    return world().Provided<BoardCamera>();
}

// Banners, pause, quit ----------------------------------------------------------------------------

std::vector<RectTransform*> GamingUI::BannerRects() const {
    // The lift and the lowering each walk this list and shift by the same amount. A rect that
    // joined or left it in between would stay displaced.
    std::vector<RectTransform*> rects{bottomBar.Get(), findTool_Rect.Get(),
                                      magicWandTool_Rect.Get()};
    const PaintingLooks& looks = Feature<PaintingLooks>();
    rects.push_back(looks.ScrollBg());
    rects.push_back(looks.SequinView());
    std::erase(rects, nullptr);
    return rects;
}

void GamingUI::OnBannerShow() {
    // The shift is relative, so a repeated banner event must not add it again: with the default
    // 200 a bar at -250 goes to -50, and a second pass would put it at 150.
    if (hasShowBanner) return;
    for (RectTransform* rect : BannerRects())
        rect->anchoredPosition.y += moveUpParameter;  // the tools keep their x
    hasShowBanner = true;
}

void GamingUI::LowerBarsAfterBanner() {
    Feature<PaintingAdverts>().DestroyBanner();
    if (!AdvertsOn() || !hasShowBanner) return;
    for (RectTransform* rect : BannerRects()) rect->anchoredPosition.y -= moveUpParameter;
    hasShowBanner = false;
}

// Moves the bar for as long as the named clip lasts, so both end together, and keeps its x. A
// running slide is killed first, as two tweens would pull the bar to different heights. Returns
// null without a bar, so a caller that chains on the result has to check for one.
TweenPtr GamingUI::MoveBottomBar(float y, const std::string& clip) {
    RectTransform* bar = bottomBar.Get();
    if (!bar) return nullptr;
    world().tweens().KillTweens(*bar);
    const float seconds = Animator::SumOfClipLengths(gaming_Ani.Get(), {clip});
    return DOAnchorPos(*bar, {bar->anchoredPosition.x, y}, seconds);
}

void GamingUI::OnApplicationPause(bool paused) {
    PaintingAdverts& adverts = Feature<PaintingAdverts>();
    if (paused) {
        PlayerPrefs::Save();  // a process in the background may be killed without a word
        if (!isInGame) return;
        // A pause that comes from an advert leaves the screen and its panel as they are.
        if (adverts.PauseIsAdverts()) return;
        Feature<PaintingLooks>().ClosePanel();
        // The base class's Hide only: this class's own would also end the find routine, the
        // tutorial and the reward's eligibility, although the player comes back to the same
        // picture and Show brings it up again.
        BaseUI<GamingUI>::Hide();
        StartRoutine(SaveProgressOnPause());
        return;
    }
    if (isInGame) BaseUI<GamingUI>::Show();
    adverts.ClearAdvertPauses();
}

void GamingUI::OnApplicationQuit() {
    Feature<PaintingAnalytics>().AppExit(std::string(ExitStateText(exitState)));
    PlayerPrefs::Save();
}

// Parts -------------------------------------------------------------------------------------------

IdleHint GamingUI::Hint() {
    // The hint object lives for one call; the idle time it works on stays in waitTime, which is
    // why Hide can reset it there.
    const GameObject* tool = findTool ? &findTool->gameObject() : nullptr;
    return IdleHint(waitTime, toturialHand.Get(), tool);
}

ChestCount GamingUI::Chest() {
    return ChestCount(sequinCount, initPos,
                      {.slider = VideoBagSlider.Get(),
                       .marker = moveImage.Get(),
                       .markerRow = moveParent.Get(),
                       .capacity = TreasureChestCount});
}

// Points a copied screen at the copied scene objects. A new scene reference has to be added here,
// or the copy would keep using the original's object. canvasGroup is not listed because Awake
// fetches it.
void GamingUI::RemapReferences(const CloneMap& map) {
    map.Remap(loading);
    map.Remap(toturialHand);
    map.Remap(content);
    map.Remap(toggleTemplate);
    map.Remap(scroll);
    map.Remap(particleToggleTap);
    map.Remap(findTool);
    map.Remap(finishShow);
    map.Remap(gaming_Ani);
    map.Remap(bottomBar);
    map.Remap(findTool_Rect);
    map.Remap(magicWandTool_Rect);
    map.Remap(captureCamera);
    map.Remap(bg);
    map.Remap(VideoBagSlider);
    map.Remap(moveImage);
    map.Remap(moveParent);
}

}  // namespace sparvo
