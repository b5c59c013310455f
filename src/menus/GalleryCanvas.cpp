/*
 * Runs the menu's tabs, pop-ups, exit panel and the way into a painting. A tab choice swaps three
 * page groups, recolours the bar and tells the painting screen which page it was entered from. The
 * works and view pop-ups keep the tapped item in `data`, which the continue, restart, share and
 * delete handlers read later, so a pop-up has to be shown before those handlers have an item to
 * act on. An opening runs through OpenTemplate, FetchAndOpen and Open, with opening_ set meanwhile
 * to keep a second one out. Delayed callbacks hold Ref handles and check them again before use.
 */
#include "menus/GalleryCanvas.h"

#include "board/painting/GamingUI.h"
#include "board/painting/PaintingProgress.h"
#include "catalog/ResMgr.h"
#include "catalog/screens/PromptUI.h"
#include "catalog/screens/RewardEvents.h"
#include "menus/GalleryAdverts.h"
#include "menus/GalleryAnalytics.h"
#include "menus/ListViewManager.h"
#include "menus/MenuConfig.h"
#include "menus/MenuPainting.h"
#include "menus/MenuThemeTint.h"
#include "menus/MenuUI.h"
#include "menus/WorksUI.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UiTweens.h"
#include "presentation/Texts.h"

namespace sparvo {

namespace {

// Shared by the fade-in, the wait before the fetch and the fade-out after a failure. The wait has
// to last as long as the fade-in, or loading would start behind a half-transparent cover.
constexpr float kCoverSeconds = 0.5f;

// The three fields change together because alpha alone would leave an invisible page still
// catching taps. The page's object stays active, and a missing page is skipped.
void ShowPage(CanvasGroup* page, bool shown) {
    if (!page) return;
    page->alpha = shown ? 1.0f : 0.0f;
    page->interactable = shown;
    page->blocksRaycasts = shown;
}

void Activate(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

bool IsActive(const Ref<GameObject>& object) {
    return object && object->activeSelf();
}

}  // namespace

// Life --------------------------------------------------------------------------------------------

void GalleryCanvas::Awake() {
    QoSingleMono<GalleryCanvas>::Awake();
    // Registers under the PaintingGallery interface, so a lookup need not name this class.
    // OnDestroy withdraws with the same type argument.
    world().Provide<PaintingGallery>(*this);
}

void GalleryCanvas::OnDestroy() {
    world().Withdraw<PaintingGallery>(*this);
}

// Puts the menu in a known state whatever the layout left behind: gallery tab, exit panel closed,
// cover transparent and switched off.
void GalleryCanvas::Start() {
    SelectTab(Tab::Gallery);
    SetBackUIState(false);
    if (CanvasGroup* cover = translation.Get()) {
        cover->alpha = 0;
        cover->gameObject().SetActive(false);
    }
}

void GalleryCanvas::OnEnable() {
    if (ResMgr* resources = ResMgr::Instance()) {
        Ref<GalleryCanvas> self(this);
        // The listener ignores the theme it is handed, since ApplyTabColors asks MenuThemeTint for
        // the shown one. The id is kept for OnDisable.
        themeListener_ = resources->themeChange.Subscribe([self](Theme) {
            if (GalleryCanvas* canvas = self.Get()) canvas->ApplyTabColors();
        });
    }
}

void GalleryCanvas::OnDisable() {
    // A negative id means there is no subscription to drop. Resetting it below, even when ResMgr
    // is already gone, keeps a later disable from unsubscribing an old id.
    if (themeListener_ < 0) return;
    if (ResMgr* resources = ResMgr::Instance()) resources->themeChange.Unsubscribe(themeListener_);
    themeListener_ = -1;
}

void GalleryCanvas::Update() {
    const Input* input = world().FindService<Input>();
    if (!input || !input->GetKeyDown(Key::Back)) return;
    MenuUI* screen = menu.Get();
    const CanvasGroup* group = screen ? screen->MCanvasGroup() : nullptr;
    // The back key counts only while the menu itself takes taps and no template is being opened,
    // so the exit panel cannot appear over the cover.
    if (!group || !group->blocksRaycasts || opening_) return;
    // The panel has no flag of its own: blocksRaycasts, written by SetBackUIState, serves as its
    // shown state, and each press flips it.
    const bool panelShown = backUICanvasGroup && backUICanvasGroup->blocksRaycasts;
    SetBackUIState(!panelShown);
}

// Points this component's references at the cloned objects listed in the map. The loops run over
// addresses so that Remap changes the members and not copies of them; a new reference into the
// layout needs an entry here as well.
void GalleryCanvas::RemapReferences(const CloneMap& map) {
    map.Remap(menu);
    for (Ref<CanvasGroup>* group : {&gallery, &works, &creation, &backUICanvasGroup, &translation})
        map.Remap(*group);
    for (Ref<Image>* image : {&libray, &wrok, &creat, &chosenMark}) map.Remap(*image);
    for (Ref<Text>* text :
         {&gallery_Text, &works_Text, &creation_Text, &title_Text, &content_Text, &confim_Text})
        map.Remap(*text);
    for (Ref<GameObject>* object :
         {&rewardUnlockPopUp, &workOnClickPopUp, &restart_Btn, &continue_Btn, &viewOnClickPopUp,
          &restartView, &continueView, &commentPopUp, &confimPopUp})
        map.Remap(*object);
    for (Ref<RawImage>* image : {&thumbnail, &workThumbnail, &viewThumbnail}) map.Remap(*image);
    for (Ref<Animator>* animator : {&reward_Ani, &click_Ani, &view_Ani, &comment_Ani, &confim_Ani})
        map.Remap(*animator);
    map.Remap(confim_Button);
}

// Tabs --------------------------------------------------------------------------------------------

void GalleryCanvas::OnClickGallery() {
    SelectTab(Tab::Gallery);
}

void GalleryCanvas::OnClickWorks() {
    SelectTab(Tab::Works);
}

void GalleryCanvas::OnClickCreation() {
    SelectTab(Tab::Creation);
}

// Builds the works list on demand: each choice of the works tab asks for it until
// initGalleryComplete is set. tab_ is assigned before ApplyTabColors, which reads it to find the
// chosen button.
void GalleryCanvas::SelectTab(Tab tab) {
    if (tab == Tab::Works)
        if (WorksUI* list = WorksUI::Instance(); list && !list->initGalleryComplete)
            list->InitWorksGallery();
    tab_ = tab;
    ShowPage(gallery.Get(), tab == Tab::Gallery);
    ShowPage(works.Get(), tab == Tab::Works);
    ShowPage(creation.Get(), tab == Tab::Creation);
    ApplyTabColors();
    static constexpr ExitState kStates[] = {ExitState::List, ExitState::ArtWork,
                                            ExitState::Creation};
    static constexpr MenuUISource kSources[] = {MenuUISource::gallery, MenuUISource::works,
                                                MenuUISource::freedom};
    // Both tables are indexed by the tab's numeric value, so their entries must keep the order in
    // which Tab declares its values. Index 1, for instance, yields ExitState::ArtWork and
    // MenuUISource::works together.
    const auto n = static_cast<size_t>(tab);
    if (GamingUI* painting = GamingUI::Instance()) painting->exitState = kStates[n];
    menuUIType = kSources[n];
}

// Repaints the whole bar from tab_ and the shown theme, so it can be called again at any time;
// both SelectTab and the theme listener rely on that.
void GalleryCanvas::ApplyTabColors() {
    const bool white = MenuThemeTint::Shown() == Theme::White;
    const Color chosen = white ? textHeigth_White : textHeigth;
    const Color other = white ? textNormal_White : textNormal;
    struct TabParts {
        Tab tab;
        Image* icon;
        const SpritePtr* normal;
        const SpritePtr* heigth;
        Text* label;
    };
    const TabParts tabs[] = {
        {Tab::Gallery, libray.Get(), &librayNormal, &librayHeigth, gallery_Text.Get()},
        {Tab::Works, wrok.Get(), &worksNormal, &worksHeigth, works_Text.Get()},
        {Tab::Creation, creat.Get(), &creationNormal, &creationHeigth, creation_Text.Get()},
    };
    for (const TabParts& parts : tabs) {
        const bool isChosen = parts.tab == tab_;
        if (parts.icon) {
            const SpritePtr& picture = isChosen ? *parts.heigth : *parts.normal;
            // An unset sprite leaves the icon's current picture in place, and the chosen state
            // then shows through the tint alone.
            if (picture) parts.icon->sprite = picture;
            parts.icon->color = isChosen ? chosen : other;
        }
        if (parts.label) parts.label->color = isChosen ? chosen : other;
        if (isChosen && chosenMark && parts.icon) {
            RectTransform* mark = chosenMark->rectTransform();
            const RectTransform* button = parts.icon->rectTransform()->parentRect();
            // Moves the mark under the chosen button by copying the left anchor of the icon's
            // parent. Both of the mark's x anchors get the same value, so it does not stretch: a
            // button anchored from 0.5 puts them both at 0.5.
            if (mark && button) mark->anchorMin.x = mark->anchorMax.x = button->anchorMin.x;
            chosenMark->color = chosen;
        }
    }
}

// Pop-ups -----------------------------------------------------------------------------------------

float GalleryCanvas::GetTimeFromAnimator(const Animator* animator, const std::string& clipName1,
                                         const std::string& clipName2,
                                         const std::string& clipName3) {
    return Animator::SumOfClipLengths(animator, {clipName1, clipName2, clipName3});
}

// The arguments are taken by value because the coroutine outlives the call that started it, and
// references could dangle after the wait. Zero or negative seconds skip the wait.
Routine GalleryCanvas::AfterSeconds(float seconds, std::function<void()> then) {
    if (seconds > 0) co_await WaitSeconds(seconds);
    if (then) then();
}

// Activates the object before setting the trigger. Without an animator the pop-up simply appears,
// with no opening animation.
void GalleryCanvas::ShowPopUp(GameObject* popUp, Animator* animator) {
    if (!popUp) return;
    popUp->SetActive(true);
    if (animator) animator->SetTrigger("Show");
}

void GalleryCanvas::HidePopUp(Ref<GameObject> popUp, Animator* animator, const std::string& clip,
                              std::function<void()> then) {
    // A pop-up that is missing or already closed still runs `then`, so a caller that clears a flag
    // there is not left waiting.
    if (!popUp || !popUp->activeSelf()) {
        if (then) then();
        return;
    }
    if (animator) animator->SetTrigger("Hide");
    // The object stays active until the hide clip has played. With a clip of 0.3 seconds the
    // trigger fires at once, and the object goes off and `then` runs after 0.3.
    StartRoutine(AfterSeconds(GetTimeFromAnimator(animator, clip), [popUp, then] {
        if (GameObject* o = popUp.Get()) o->SetActive(false);
        if (then) then();
    }));
}

void GalleryCanvas::ShowRewardPopUp(TexturePtr texture) {
    // Without a texture the thumbnail keeps the picture it already has.
    if (RawImage* image = thumbnail.Get(); image && texture) image->texture = std::move(texture);
    ShowPopUp(rewardUnlockPopUp.Get(), reward_Ani.Get());
    world().Use<GalleryAnalytics>().RewardPopUp(true);
    if (GamingUI* painting = GamingUI::Instance()) {
        painting->pre_ExitState = ExitState::List;
        painting->exitState = ExitState::Unlock_Template;
    }
}

void GalleryCanvas::OnClickWatchReward() {
    world().Use<RewardEvents>().RewardRequested("template");
    GalleryAdverts& adverts = world().Use<GalleryAdverts>();
    // With no video ready the pop-up stays open behind the prompt, so the player can try again.
    // The request has already been reported by then.
    if (!adverts.IsAvailableRewardVideo()) {
        ShowPrompt("ID_AD_LOADING");
        return;
    }
    // Raised before the advert call, so code that runs during that call already sees it.
    isAdPause = true;
    adverts.ShowRewarded(GalleryAdverts::kTemplateReward);
    HidePopUp(rewardUnlockPopUp, reward_Ani.Get(), "RewardPopUpHide");
}

void GalleryCanvas::OnClickCloseRewardPopUp() {
    HidePopUp(rewardUnlockPopUp, reward_Ani.Get(), "RewardPopUpHide");
    // Fires at once, while the hide animation is still playing. Watching the advert closes the
    // same pop-up without raising this event.
    closeRewardPopUP.Invoke();
    world().Use<GalleryAnalytics>().RewardPopUp(false);
}

// A missing file and one that cannot be decoded end the same way: an error in the log, false as
// the result and the image untouched. The pop-ups ignore the result and open anyway.
bool GalleryCanvas::RequestTexture(const std::filesystem::path& file, RawImage* rawImage) {
    TexturePtr picture = Files::Exists(file) ? Texture::FromPng(file.string()) : nullptr;
    if (!picture) {
        Log::Error("CalleryCanvas RequestTexture Error: ", file.string());
        return false;
    }
    if (rawImage) rawImage->texture = std::move(picture);
    return true;
}

void GalleryCanvas::ShowWorksPopUp(ItemDataPtr itemData, bool isComplete) {
    // Refused while either animation runs. Showing during a hide would be undone, because the
    // pending routine in HidePopUp switches the object off when its clip ends.
    if (!itemData || worksPopUpIsShowing || worksPopUpIsHiding) return;
    // The argument is empty after this move, so the rest of the method reads the item through
    // `data`.
    data = std::move(itemData);
    Activate(restart_Btn, isComplete);
    Activate(continue_Btn, !isComplete);
    RequestTexture(PaintingProgress(dataFolder).PicturePath(data->picName), workThumbnail.Get());
    ShowPopUp(workOnClickPopUp.Get(), click_Ani.Get());
    // Raised before the routine starts: a clip length of 0 skips the wait, and setting the flag
    // afterwards could leave it raised with nothing to clear it.
    worksPopUpIsShowing = true;
    Ref<GalleryCanvas> self(this);
    StartRoutine(AfterSeconds(GetTimeFromAnimator(click_Ani.Get(), "WorkComplatePopUp"), [self] {
        if (GalleryCanvas* canvas = self.Get()) canvas->worksPopUpIsShowing = false;
    }));
}

void GalleryCanvas::HideWorksPopUp() {
    // A hide is ignored until the opening clip has finished, so the two animations never overlap.
    // A closed pop-up is ignored too.
    if (worksPopUpIsShowing || worksPopUpIsHiding || !IsActive(workOnClickPopUp)) return;
    worksPopUpIsHiding = true;
    Ref<GalleryCanvas> self(this);
    HidePopUp(workOnClickPopUp, click_Ani.Get(), "WorkCompletePopUpHide", [self] {
        if (GalleryCanvas* canvas = self.Get()) canvas->worksPopUpIsHiding = false;
    });
}

// Follows the same steps as ShowWorksPopUp with flags of its own, but shares `data` with it: the
// pop-up shown last decides which item the buttons act on.
void GalleryCanvas::ShowViewPopUP(ItemDataPtr itemData, bool isComplete) {
    if (!itemData || viewPopUpIsShowing || viewPopUpisHiding) return;
    data = std::move(itemData);
    Activate(restartView, isComplete);
    Activate(continueView, !isComplete);
    RequestTexture(PaintingProgress(dataFolder).PicturePath(data->picName), viewThumbnail.Get());
    ShowPopUp(viewOnClickPopUp.Get(), view_Ani.Get());
    viewPopUpIsShowing = true;
    Ref<GalleryCanvas> self(this);
    StartRoutine(AfterSeconds(GetTimeFromAnimator(view_Ani.Get(), "WorkComplatePopUp"), [self] {
        if (GalleryCanvas* canvas = self.Get()) canvas->viewPopUpIsShowing = false;
    }));
}

void GalleryCanvas::HideViewPopUP() {
    if (viewPopUpIsShowing || viewPopUpisHiding || !IsActive(viewOnClickPopUp)) return;
    viewPopUpisHiding = true;
    Ref<GalleryCanvas> self(this);
    HidePopUp(viewOnClickPopUp, view_Ani.Get(), "WorkCompletePopUpHide", [self] {
        if (GalleryCanvas* canvas = self.Get()) canvas->viewPopUpisHiding = false;
    });
}

void GalleryCanvas::OnClickContinue() {
    if (data)
        world().Use<GalleryAnalytics>().ChooseTemplate(*data,
                                                       data->templateType == TemplateType::Reward);
    // Passes a copy of the pointer, so `data` stays set for later handlers. A null item is turned
    // away by OpenTemplate.
    OpenTemplate(data);
}

// Opens the item as OnClickContinue does, but without the ChooseTemplate report.
void GalleryCanvas::OnClickShare() {
    OpenTemplate(data);
}

void GalleryCanvas::OnClickRestart() {
    OpenConfimPopUp(false);
}

void GalleryCanvas::OnClickDelete() {
    OpenConfimPopUp(true);
}

void GalleryCanvas::OpenConfimPopUp(bool isDelete) {
    confirmIsDelete_ = isDelete;
    // The action word is spliced into every text id. A restart uses ID_RESTART, ID_RESTART_WORK,
    // ID_CANNOT_RESTORE_RESTART and ID_CONFIRM_RESTART, so both words need all four texts.
    const std::string action = isDelete ? "DELETE" : "RESTART";
    if (Text* title = title_Text.Get())
        title->text = Localize("ID_" + action) + "?";
    if (Text* content = content_Text.Get())
        content->text =
            Localize("ID_" + action + "_WORK") + "\n" + Localize("ID_CANNOT_RESTORE_" + action);
    if (Text* label = confim_Text.Get()) label->text = Localize("ID_CONFIRM_" + action);
    if (Button* button = confim_Button.Get()) {
        // One button serves both actions. Without dropping the earlier listener, a press could run
        // a restart and a delete together.
        if (confirmListener_ >= 0) button->onClick.RemoveListener(confirmListener_);
        Ref<GalleryCanvas> self(this);
        confirmListener_ = button->onClick.AddListener([self, isDelete] {
            GalleryCanvas* canvas = self.Get();
            if (!canvas) return;
            if (isDelete)
                canvas->OnClickConfimDelete();
            else
                canvas->OnClickConfimRestart();
        });
    }
    ShowPopUp(confimPopUp.Get(), confim_Ani.Get());
}

// Besides cancelling, this is the closing step of both confirm handlers. It detaches the listener,
// so the next OpenConfimPopUp starts with a bare button.
void GalleryCanvas::OnClickConfimPopUpCancel() {
    if (Button* button = confim_Button.Get(); button && confirmListener_ >= 0)
        button->onClick.RemoveListener(confirmListener_);
    confirmListener_ = -1;
    HidePopUp(confimPopUp, confim_Ani.Get(), "ConfimPopUpHide");
}

void GalleryCanvas::OnClickConfimDelete() {
    if (!data) return;
    ForgetTemplate(*data);
    OnClickConfimPopUpCancel();
    HideWorksPopUp();
}

// Clears the progress before opening, so the template is loaded as a fresh one. If the opening
// succeeds, Open switches the confirm pop-up off without waiting for its hide clip.
void GalleryCanvas::OnClickConfimRestart() {
    if (!data) return;
    ForgetTemplate(*data);
    OnClickConfimPopUpCancel();
    OpenTemplate(data);
}

// Shared by delete and restart. The zero record is written after Forget, so the item ends with a
// new entry and not the old one. A failed save is only logged, and the grid is refreshed
// regardless.
void GalleryCanvas::ForgetTemplate(const ItemData& item) {
    const PaintingProgress progress(dataFolder);
    progress.Forget(item.picName);
    if (WorksUI* list = WorksUI::Instance()) list->ReduceWorkData(item.picName);
    if (!progress.Record(item.picName, 0)) Log::Warning("the restarted template is not saved");
    RefreshItems();
}

void GalleryCanvas::ShowCommentPopUp() {
    const MenuConfig& config = world().Use<MenuConfig>();
    const int completed = PlayerPrefs::GetInt("HasCompleteTemplateNumber");
    const int shown = PlayerPrefs::GetInt("HasShowCommentFrequency");
    // Each postponement moves the threshold one cycle further. With a first number of 3, a cycle
    // of 5 and 2 postponements, 3 + 5 * 2 = 13 completed templates are needed. One click on the
    // comment button ends the requests for good.
    if (completed < config.FirstShowCommentTemplateNumber() +
                        config.CycleShowCommentTemplateNumber() * shown ||
        PlayerPrefs::GetInt("HasClickComment") != 0)
        return;
    // Caps the number of postponements; the count is raised in OnClickLaterToGo, not by showing
    // the pop-up.
    if (shown >= config.ShowCommentFrequency()) return;
    ShowPopUp(commentPopUp.Get(), comment_Ani.Get());
    world().Use<GalleryAnalytics>().Comment("show");
}

void GalleryCanvas::OnClickGoToComment() {
    MenuConfig& config = world().Use<MenuConfig>();
    // An empty page address skips only the opening of the page: the pop-up still closes and the
    // click is still stored.
    if (const std::string page = config.StorePage(); !page.empty()) config.OpenAddress(page);
    HidePopUp(commentPopUp, comment_Ani.Get(), "RewardPopUpHide");
    world().Use<GalleryAnalytics>().Comment("click");
    PlayerPrefs::SetInt("HasClickComment", 1);
    PlayerPrefs::Save();
}

void GalleryCanvas::OnClickLaterToGo() {
    PlayerPrefs::SetInt("HasShowCommentFrequency",
                        PlayerPrefs::GetInt("HasShowCommentFrequency") + 1);
    PlayerPrefs::Save();
    HidePopUp(commentPopUp, comment_Ani.Get(), "RewardPopUpHide");
    world().Use<GalleryAnalytics>().Comment("close");
}

void GalleryCanvas::SetBackUIState(bool state) {
    CanvasGroup* panel = backUICanvasGroup.Get();
    if (!panel) return;
    panel->alpha = state ? 1.0f : 0.0f;
    panel->blocksRaycasts = state;
    panel->interactable = state;
}

void GalleryCanvas::ExitGame() {
    world().Quit();
}

// Opening a template ------------------------------------------------------------------------------

bool GalleryCanvas::OpenTemplate(ItemDataPtr item, std::function<void()> opened,
                                 bool enterEditorAdvert) {
    // Returns false, without calling `opened`, when there is no item or an opening is under way.
    // True means only that the opening has started; it can still fail later, and `opened` is then
    // not called.
    if (!item || opening_) return false;
    opening_ = true;
    if (CanvasGroup* cover = translation.Get()) {
        cover->gameObject().SetActive(true);
        // Blocks taps from the first frame, while the cover is still nearly transparent, so
        // nothing beneath it can be pressed during the fade.
        cover->blocksRaycasts = true;
        // A failed opening frees opening_ while its fade-out still runs. That tween has to go, or
        // it would pull against this fade-in.
        world().tweens().KillTweens(*cover);
        DOFade(*cover, 1, kCoverSeconds);
    }
    StartRoutine(FetchAndOpen(std::move(item), std::move(opened), enterEditorAdvert));
    return true;
}

Routine GalleryCanvas::FetchAndOpen(ItemDataPtr item, std::function<void()> opened,
                                    bool enterEditorAdvert) {
    co_await WaitSeconds(kCoverSeconds);
    // Sets full opacity outright, so the cover is solid even if the tween has not had its last
    // step when the wait ends.
    if (CanvasGroup* cover = translation.Get()) cover->alpha = 1;
    if (enterEditorAdvert) {
        const ResMgr* resources = ResMgr::Instance();
        GalleryAdverts& adverts = world().Use<GalleryAdverts>();
        // Unless firstInShowAds is set, the first entry only stores the flag and shows no advert.
        // From the second entry on the flag is 1, and the other branch decides whether an
        // interstitial is due.
        if (!(resources && resources->firstInShowAds) &&
            PlayerPrefs::GetInt("UserHasEnterEditor") != 1) {
            PlayerPrefs::SetInt("UserHasEnterEditor", 1);
            PlayerPrefs::Save();
        } else if (adverts.ShouldShowADS() && adverts.IsAviableInterstitial("enter_editor")) {
            adverts.ShowInterstitial(GalleryAdverts::kEnterEditorInterstitial, "enter_editor");
        }
    }
    // Shared between this coroutine and the callback, so either may finish first. The outer
    // optional is empty until the callback has run; the inner one is empty when it ran but brought
    // no text.
    auto answer = std::make_shared<std::optional<std::optional<std::string>>>();
    if (ResMgr* resources = ResMgr::Instance()) {
        // Named before the co_await: GCC 12 destroys an owning lambda made inside one twice.
        ResMgr::SvgCallback keep = [answer](std::optional<std::string> text) {
            *answer = std::move(text);
        };
        // The item passed by reference lives in this coroutine's frame, which stays suspended
        // until the fetch is done.
        const RoutineHandle fetch = StartRoutine(resources->GetSVGContent(*item, std::move(keep)));
        co_await fetch;
    } else {
        *answer = Resources(resourcesFolder).LoadText("SVG/" + item->picName);
    }
    // Folds "no answer" and "answer without text" into one empty value. An empty document counts
    // as a failure as well.
    const std::optional<std::string> text = answer->value_or(std::nullopt);
    if (!text || text->empty()) {
        OpeningFailed();
        co_return;
    }
    Open(*item, *text, opened);
}

void GalleryCanvas::Open(const ItemData& item, const std::string& document,
                         const std::function<void()>& opened) {
    bool open = false;
    // A provided MenuPainting takes precedence and may refuse the template. Otherwise GamingUI is
    // used directly, with curItemData set before Show; Show's outcome is not checked, so that path
    // counts as opened. With neither present the opening fails.
    if (MenuPainting* painting = world().Provided<MenuPainting>()) {
        open = painting->OpenTemplate(item, document);
    } else if (GamingUI* screen = GamingUI::Instance()) {
        screen->curItemData = item;
        screen->Show(document, item.picName);
        open = true;
    }
    if (!open) {
        OpeningFailed();
        return;
    }
    if (MenuUI* screen = menu.Get()) screen->Hide();
    // The pop-ups are switched off without their hide clips, so the four animation flags are
    // cleared by hand below. Routines still pending merely repeat the same changes.
    for (const Ref<GameObject>* popUp : {&workOnClickPopUp, &viewOnClickPopUp, &confimPopUp})
        Activate(*popUp, false);
    worksPopUpIsShowing = worksPopUpIsHiding = viewPopUpIsShowing = viewPopUpisHiding = false;
    // Cleared before the callback, so `opened` may itself start another opening. The cover is not
    // faded on this path.
    opening_ = false;
    if (opened) opened();
}

void GalleryCanvas::OpeningFailed() {
    if (CanvasGroup* cover = translation.Get()) {
        Ref<CanvasGroup> fading(cover);
        // The cover keeps blocking taps until the fade is over, and only then is its object
        // switched off.
        DOFade(*cover, 0, kCoverSeconds)->OnComplete([fading] {
            if (CanvasGroup* c = fading.Get()) c->gameObject().SetActive(false);
        });
    }
    // Released at once, not after the fade, so the player can retry while the cover is still
    // fading; OpenTemplate stops that fade.
    opening_ = false;
    ShowPrompt("ID_LOADING_FAIL");
}

// Around ------------------------------------------------------------------------------------------

std::string GalleryCanvas::Localize(const std::string& id) const {
    return world().Use<Texts>().Localize(id);
}

// Without a PromptUI the message is dropped silently.
void GalleryCanvas::ShowPrompt(const std::string& id) const {
    if (PromptUI* prompt = PromptUI::Instance()) prompt->ShowPrompt(Localize(id));
}

std::string GalleryCanvas::MenuSource() const {
    // There is no default case, which lets the compiler point out an enum value added later. A
    // value that matches no case ends up as "Normal".
    switch (menuUIType) {
        case MenuUISource::gallery:
            return "gallery";
        case MenuUISource::works:
            return "works";
        case MenuUISource::freedom:
            return "freedom";
        case MenuUISource::Normal:
            break;
    }
    return "Normal";
}

void GalleryCanvas::RefreshItems() {
    if (ListViewManager* grid = ListViewManager::Instance()) grid->RefreshItems();
}

}  // namespace sparvo
