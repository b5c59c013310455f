/*
 * Runs the two painting tools, find and magic wand, and keeps their charges. The counts live in
 * PlayerPrefs with no copy in memory, so each setter saves first and then refreshes the button
 * from storage. A tap on a tool starts a routine if it has a charge or adverts are off; otherwise
 * it asks for a rewarded advert, or shows a tip when none is available. The find routine marks one
 * sequin and moves the camera to it, while the wand routine paints a run of them. Routines can be
 * cut short, so the methods that stop them also undo what they had switched.
 */
#include "board/painting/GamingTools.h"

#include <algorithm>

#include "board/painting/BoardCamera.h"
#include "board/painting/GamingUI.h"
#include "board/painting/RewardedAdverts.h"
#include "board/painting/ToolAnalytics.h"
#include "board/painting/ToolCamera.h"
#include "catalog/screens/PromptUI.h"
#include "platform/codec/Color32.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "presentation/Texts.h"

namespace sparvo {

namespace {

constexpr const char* kFindKey = "FindToolNumber";
constexpr const char* kWandKey = "MagicWandToolNumber";
constexpr const char* kIntroKey = "VideoCanvasGo";
constexpr const char* kNotFound = "未找到对应颜色点";

// The fallback stands in for a missing key and for a negative value, but a stored 0 stays 0. It is
// not written back: with an initial count of 3 nothing is stored until the first use saves 2.
int StoredCount(const char* key, int fallback) {
    const int stored = PlayerPrefs::GetInt(key, fallback);
    return stored < 0 ? fallback : stored;
}

// A count of 0 or less reads "AD", as the next use has to be paid for with an advert.
void ShowCount(Text* badge, int count) {
    if (badge) badge->text = count > 0 ? std::to_string(count) : "AD";
}

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// Lifecycle ---------------------------------------------------------------------------------------

void GamingTools::Awake() {
    // Registered under the PaintingTools interface; OnDestroy withdraws the same registration.
    world().Provide<PaintingTools>(*this);
}

void GamingTools::Start() {
    RefreshButtons();
}

void GamingTools::OnDestroy() {
    world().Withdraw<PaintingTools>(*this);
}

RewardedAdverts& GamingTools::Adverts() const {
    return world().Use<RewardedAdverts>();
}

bool GamingTools::AdvertsOn() const {
    return Adverts().ShouldShowADS();
}

// Counts ------------------------------------------------------------------------------------------

int GamingTools::FindToolNumber() const {
    return StoredCount(kFindKey, Adverts().RewardNumbers().findInitial);
}

// Saving comes before the refresh because RefreshFindToolUI reads the count back from storage. Do
// not pass a negative number: it would read back as the initial count.
void GamingTools::SetFindToolNumber(int number) {
    PlayerPrefs::SetInt(kFindKey, number);
    PlayerPrefs::Save();
    RefreshFindToolUI();
    world().Use<ToolAnalytics>().ToolCount("find", number);
}

int GamingTools::MagicWandToolNumber() const {
    return StoredCount(kWandKey, Adverts().RewardNumbers().brushInitial);
}

void GamingTools::SetMagicWandToolNumber(int number) {
    PlayerPrefs::SetInt(kWandKey, number);
    PlayerPrefs::Save();
    RefreshMagicWandToolUI();
    world().Use<ToolAnalytics>().ToolCount("brush", number);
}

void GamingTools::AddTaskFindToolNumber(int taskNumber) {
    SetFindToolNumber(FindToolNumber() + taskNumber);
}

// With adverts off the counter and the advert icon are both hidden and the text keeps its old
// value. With adverts on, the icon appears only at a count of 0.
void GamingTools::RefreshFindToolUI() {
    const bool on = AdvertsOn();
    const int count = FindToolNumber();
    SetActive(findToolRewardIcon.Get(), on && count <= 0);
    SetActive(findToolObj.Get(), on);
    if (on) ShowCount(findToolNumber_Text.Get(), count);
}

void GamingTools::RefreshMagicWandToolUI() {
    const bool on = AdvertsOn();
    const int count = MagicWandToolNumber();
    SetActive(MagicWandRewardIcon.Get(), on && count <= 0);
    SetActive(MagicWandToolObj.Get(), on);
    if (on) ShowCount(MagicWandToolNumber_Text.Get(), count);
}

void GamingTools::RefreshButtons() {
    RefreshFindToolUI();
    RefreshMagicWandToolUI();
}

// The find tool -----------------------------------------------------------------------------------

Sequin* GamingTools::FirstUnpaintedOfChosenColor() const {
    // Compares colors as Color32, so small float differences that end in the same channel values
    // do not matter. The result is the first match in list order, not the nearest one on the
    // board.
    const GamingUI* s = screen.Get();
    if (!s || !s->curColor) return nullptr;
    const Color32 chosen = Color32::From(*s->curColor);
    for (const Ref<Sequin>& ref : s->sequins) {
        Sequin* sequin = ref.Get();
        if (sequin && !sequin->isPainted && Color32::From(sequin->sequinColor) == chosen)
            return sequin;
    }
    return nullptr;
}

void GamingTools::FindToolPush() {
    // Refuses a tap while a search is running or a won badge is still in flight, so the two do not
    // change the count at the same time.
    if (FindRunning() || isAddingProp || !screen) return;
    const int count = FindToolNumber();
    if (count > 0 || !AdvertsOn()) {
        Sequin* found = FirstUnpaintedOfChosenColor();
        // Nothing left to find costs no charge, since the count is lowered only after a sequin has
        // been found.
        if (!found) {
            Log::Warning(kNotFound);
            return;
        }
        findRun_ = StartRoutine(FindRun(Ref<Sequin>(found)));
        // Free tools keep their count: it is not shown, and it stays a count of charges.
        if (count > 0) SetFindToolNumber(count - 1);
        world().Use<ToolAnalytics>().ToolUsed("find", screen->curItemData);
        return;
    }
    Adverts().ReportRewardRequest("prop");
    if (Adverts().IsAvailableRewardVideo()) {
        Adverts().ShowRewarded(RewardedAdverts::kTip);
    } else if (!TipShown()) {
        ShowTip(noRewardTip.Get(), noReward.Get(), tipEnd_);
    }
}

// Keeps at most one marker by destroying the previous one first. It uses screen unchecked, which
// FindToolPush has tested.
void GamingTools::PlaceMarker(const Sequin& sequin) {
    GamingUI& s = *screen;
    if (GameObject* old = s.worldToturialhand.Get()) world().Destroy(*old);
    s.worldToturialhand = nullptr;
    if (const GameObject* original = markerTemplate.Get()) {
        GameObject& marker = world().Instantiate(*original);
        marker.transform().SetPosition(sequin.transform().position());
        marker.SetActive(true);
        s.worldToturialhand = &marker;
    }
    s.waitTime = 0;
    if (GameObject* hand = s.toturialHand.Get()) hand->SetActive(false);
}

Routine GamingTools::FindRun(Ref<Sequin> sequin) {
    if (Sequin* found = sequin.Get()) {
        PlaceMarker(*found);
        BoardCamera* camera = world().Provided<BoardCamera>();
        // The player's gestures are off during the glide so that they do not pull against the
        // camera's own movement.
        if (camera) camera->SetUserCanGestures(false);
        const Vector3 at = found->transform().position();
        world().Use<ToolCamera>().FrameBoardPoint({at.x, at.y});
        co_await WaitSeconds(ToolCamera::kGlideSeconds);
        // Looked up again after the wait, because the camera found before it may no longer be
        // provided.
        if (BoardCamera* still = world().Provided<BoardCamera>()) still->SetUserCanGestures(true);
    }
    findRun_ = {};
}

// A stopped FindRun never reaches the line that turns gestures back on, so it is done here. With
// no search running, gestures are left as they are.
void GamingTools::ForgetFindRoutine() {
    if (findRun_.IsRunning()) {
        StopRoutine(findRun_);
        if (BoardCamera* camera = world().Provided<BoardCamera>()) camera->SetUserCanGestures(true);
    }
    findRun_ = {};
}

// The advert buttons ------------------------------------------------------------------------------

void GamingTools::OnClickTip() {
    Adverts().ReportRewardRequest("prop");
    if (Adverts().IsAvailableRewardVideo()) Adverts().ShowRewarded(RewardedAdverts::kTip);
}

// Does the same as OnClickTip but tells the player when no advert is ready. HasShowRewardPopUP is
// stored only when one was available.
void GamingTools::ConfimPlayRewardVideo() {
    Adverts().ReportRewardRequest("prop");
    if (Adverts().IsAvailableRewardVideo()) {
        Adverts().ShowRewarded(RewardedAdverts::kTip);
        PlayerPrefs::SetInt("HasShowRewardPopUP", 1);
        PlayerPrefs::Save();
        return;
    }
    const std::string text = world().Use<Texts>().Localize("ID_AD_LOADING");
    if (PromptUI* prompt = PromptUI::Instance()) prompt->ShowPrompt(text);
}

// The tips ----------------------------------------------------------------------------------------

bool GamingTools::TipShown() const {
    return noRewardTip && noRewardTip->activeSelf();
}

bool GamingTools::MagicTipShown() const {
    return noRewardTipMagic && noRewardTipMagic->activeSelf();
}

// The end handle is passed by reference so that the find tip and the wand tip each keep their own
// timer. Old fades are killed and alpha starts from 0, whatever state an earlier hide left behind.
void GamingTools::ShowTip(GameObject* tip, CanvasGroup* group, RoutineHandle& end) {
    if (!tip) return;
    tip->SetActive(true);
    if (group) {
        world().tweens().KillTweens(*group);
        group->alpha = 0;
        DOFade(*group, 1, kTipFadeSeconds);
    }
    if (end.IsRunning()) StopRoutine(end);
    end = StartRoutine(TipEnd(Ref<GameObject>(tip), Ref<CanvasGroup>(group)));
}

Routine GamingTools::TipEnd(Ref<GameObject> tip, Ref<CanvasGroup> group) {
    // The wait covers the fade-in too, so the tip stands at full alpha for kTipShownSeconds.
    // Without a group it skips the fade-out and is switched off directly.
    co_await WaitSeconds(kTipFadeSeconds + kTipShownSeconds);
    if (CanvasGroup* g = group.Get()) {
        world().tweens().KillTweens(*g);
        DOFade(*g, 0, kTipFadeSeconds);
        co_await WaitSeconds(kTipFadeSeconds);
    }
    if (GameObject* t = tip.Get()) t->SetActive(false);
}

// Both timers are stopped before hiding; one left running could later switch off a tip that had
// been shown again.
void GamingTools::HideNoRewardTip() {
    for (RoutineHandle* end : {&tipEnd_, &magicTipEnd_})
        if (end->IsRunning()) StopRoutine(*end);
    SetActive(noRewardTip.Get(), false);
    SetActive(noRewardTipMagic.Get(), false);
}

// The magic wand ----------------------------------------------------------------------------------

void GamingTools::ClickMagicWand() {
    // The wand also needs isInGame, which its painting loop tests at each step.
    if (WandRunning() || !screen || !screen->isInGame) return;
    if (MagicWandToolNumber() <= 0 && AdvertsOn()) {
        if (Adverts().IsAvailableRewardVideo()) {
            Adverts().ReportRewardRequest("brush");
            Adverts().ShowRewarded(RewardedAdverts::kBrush);
        } else if (!MagicTipShown()) {
            ShowTip(noRewardTipMagic.Get(), noRewardMagic.Get(), magicTipEnd_);
        }
        return;
    }
    wandRun_ = StartRoutine(MagicWandToolPush());
    world().Use<ToolAnalytics>().ToolUsed("brush", screen->curItemData);
}

// Walks the list in order and paints up to kWandRunLength unpainted sequins. Ones that are gone or
// already painted cost neither a step nor a part of the ring.
Routine GamingTools::MagicWandToolPush() {
    GamingUI& s = *screen;
    SetActive(MaskButton.Get(), true);
    if (GameObject* hand = s.toturialHand.Get()) hand->SetActive(false);
    world().Use<ToolCamera>().ShowWholeBoard();
    if (Image* ring = VideoBagTime_Image.Get()) {
        ring->fillAmount = 1;
        ring->gameObject().SetActive(true);
    }
    // Remembering the version lets the loop notice after each wait that the board has changed,
    // even if the list is still long enough for the index.
    const int board = s.BoardVersion();
    // Steps are timed from the start, so that frames do not stretch the run.
    const double start = world().time().time();
    int steps = 0;
    // The walk goes by index: a board cleared meanwhile (the player left) ends it.
    for (size_t i = 0; i < s.sequins.size() && s.BoardVersion() == board && s.isInGame; ++i) {
        Sequin* sequin = s.sequins[i].Get();
        if (!sequin || sequin->isPainted) continue;
        if (sequin_Painted_Count >= kWandRunLength) break;
        ++sequin_Painted_Count;
        s.PaintSequin(*sequin);
        if (Image* ring = VideoBagTime_Image.Get())
            ring->fillAmount = std::max(0.0f, ring->fillAmount - 1.0f / kWandRunLength);
        // The third sequin is due three steps after the start, however late the first two came.
        // The tiny tolerance accepts a frame time that misses the mark only by rounding.
        const double next = start + kWandStepSeconds * ++steps;
        co_await WaitUntil([this, next] { return world().time().time() >= next - 1e-9; });
    }
    EndWandRun();
    wandRun_ = {};
}

// Shared by a run that finishes and one that is stopped. The count must go back to 0 here, or the
// next run would begin with part of its length used up.
void GamingTools::EndWandRun() {
    SetActive(MaskButton.Get(), false);
    sequin_Painted_Count = 0;
    if (Image* ring = VideoBagTime_Image.Get()) {
        ring->fillAmount = 0;
        ring->gameObject().SetActive(false);
    }
}

// Stopping the routine skips its own closing steps, so EndWandRun is called from here to lift the
// mask and hide the ring.
void GamingTools::HideMaskButton() {
    if (wandRun_.IsRunning()) StopRoutine(wandRun_);
    wandRun_ = {};
    EndWandRun();
}

// Refreshes the buttons too, as they show the stored counts and not those of one picture.
void GamingTools::ResetForPicture() {
    sequin_Painted_Count = 0;
    if (Image* ring = VideoBagTime_Image.Get()) {
        ring->fillAmount = 1;
        ring->gameObject().SetActive(false);
    }
    RefreshButtons();
}

void GamingTools::ShowMagicWandButton() {
    SetActive(magicWandButton.Get(), true);
}

// Opens while the stored value is still 0; Video_CanvasActive overwrites it with kWandIntroClosed
// when the intro is closed.
void GamingTools::ShowMagicWandIntro() {
    if (GameObject* intro = VideoCanvasGo.Get(); intro && PlayerPrefs::GetInt(kIntroKey) == 0)
        intro->SetActive(true);
}

void GamingTools::Video_CanvasActive() {
    SetActive(VideoCanvasGo.Get(), false);
    PlayerPrefs::SetInt(kIntroKey, kWandIntroClosed);
    PlayerPrefs::Save();
}

// Lists the references that follow a cloned screen; routine handles and the painted count are not
// among them.
void GamingTools::RemapReferences(const CloneMap& map) {
    map.Remap(screen);
    map.Remap(findToolNumber_Text);
    map.Remap(MagicWandToolNumber_Text);
    map.Remap(findToolRewardIcon);
    map.Remap(findToolObj);
    map.Remap(MagicWandRewardIcon);
    map.Remap(MagicWandToolObj);
    map.Remap(markerTemplate);
    map.Remap(MaskButton);
    map.Remap(VideoBagTime_Image);
    map.Remap(noRewardTip);
    map.Remap(noRewardTipMagic);
    map.Remap(noReward);
    map.Remap(noRewardMagic);
    map.Remap(VideoCanvasGo);
    map.Remap(magicWandButton);
}

}  // namespace sparvo
