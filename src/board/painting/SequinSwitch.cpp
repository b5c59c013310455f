/*
 * Keeps two look numbers apart: curSequinMatAB, the look in use, and sequinMat, the look last
 * tapped, which may still wait for its advert. CheckTextureType takes a tapped look and either
 * hands it to SelectSequinType or, for a locked reward look, goes through the offer and the
 * advert. A completed advert applies sequinMat and writes its unlock key, while a close without a
 * reward turns the previous toggle back on. A new choice reaches the board at once but is stored
 * for the picture only by SaveType. SetSequinType loads the look of a picture and brings the panel
 * back from the share screen.
 */
#include "board/painting/SequinSwitch.h"

#include <cmath>

#include "board/SequinArt.h"
#include "board/painting/GamingUI.h"
#include "board/painting/LookAdverts.h"
#include "board/painting/LookAnalytics.h"
#include "board/painting/PaintableBoard.h"
#include "board/painting/PaintingAdverts.h"
#include "board/painting/SequinSwitchTeach.h"
#include "board/painting/TipsInfo.h"
#include "board/painting/ToggleSequinSwitch.h"
#include "catalog/ResMgr.h"
#include "catalog/SequinMatAB.h"
#include "catalog/screens/PromptUI.h"
#include "catalog/screens/RewardEvents.h"
#include "catalog/screens/UIController.h"
#include "platform/codec/Color32.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "presentation/Texts.h"

namespace sparvo {

namespace {

constexpr const char* kDefaultLookKey = "SequinSwitch";
constexpr const char* kTeachKey = "SequinTeach";
constexpr const char* kPopUpAcceptedKey = "showedPopUp";
constexpr const char* kUnlockTipKey = "SequinUnlockTip";
constexpr const char* kTextureAbKey = "ab_0325_textureunlock";

// A missing screen, or one without a CanvasGroup, counts as fully transparent, so callers can
// treat it as hidden.
float ScreenAlpha(const Ref<Component>& screen) {
    const Component* c = screen.Get();
    const CanvasGroup* group = c ? c->gameObject().GetComponent<CanvasGroup>() : nullptr;
    return group ? group->alpha : 0;
}

// Alpha and input go together: a group closed here stays active but takes no taps and lets them
// through to what lies below.
void OpenGroup(CanvasGroup* group, bool open) {
    if (!group) return;
    group->alpha = open ? 1.0f : 0.0f;
    group->interactable = group->blocksRaycasts = open;
}

}  // namespace

// Lifecycle ---------------------------------------------------------------------------------------

void SequinSwitch::Awake() {
    QoSingleMono<SequinSwitch>::Awake();
    if (auto stored = StoredLook(kDefaultLookKey)) {
        curSequinMatAB = *stored;
    } else {
        // Reached when nothing usable is stored, which includes a stored look whose pictures are
        // missing. The replacement is written back, so the next start finds a valid default.
        const ResMgr* res = ResMgr::Instance();
        const int first = res ? static_cast<int>(res->sequinMatAB) : kDefaultLook;
        curSequinMatAB = LookDrawable(first) ? first : kDefaultLook;
        PlayerPrefs::SetInt(kDefaultLookKey, curSequinMatAB);
    }
    sequinMat = curSequinMatAB;
    // Taken before PlaceOver can change the parent, since this is the place the switcher returns
    // to from the share screen.
    home_ = transform().parent();
    world().Provide<PaintingLooks>(*this);
    world().Provide<LookSwitcherChoice>(*this);
}

void SequinSwitch::Start() {
    SetUpToggles();
    if (ParticleSystem* ps = particleToggleTap.Get()) ps->Stop(true);
    RefreshToggleRewardIcon();
}

void SequinSwitch::OnEnable() {
    // The listeners hold a Ref and look it up when the event fires, so an event that comes after
    // the switcher is gone does nothing.
    Ref<SequinSwitch> self(this);
    rewardEvent_ = world().Use<PaintingAdverts>().OnWatchRewardedCompleted();
    closeEvent_ = world().Use<LookAdverts>().OnCloseRewardVideo();
    if (rewardEvent_)
        rewardListener_ = rewardEvent_->Subscribe([self] {
            if (SequinSwitch* s = self.Get()) s->OnCompleteWatchReward();
        });
    if (closeEvent_)
        closeListener_ = closeEvent_->Subscribe([self] {
            if (SequinSwitch* s = self.Get()) s->OnRewardClose();
        });
}

void SequinSwitch::OnDisable() {
    if (rewardEvent_ && rewardListener_ >= 0) rewardEvent_->Unsubscribe(rewardListener_);
    if (closeEvent_ && closeListener_ >= 0) closeEvent_->Unsubscribe(closeListener_);
    // Null and -1 mean "not subscribed", so a second disable in a row does not unsubscribe an old
    // number.
    rewardEvent_ = closeEvent_ = nullptr;
    rewardListener_ = closeListener_ = -1;
}

void SequinSwitch::OnDestroy() {
    world().Withdraw<PaintingLooks>(*this);
    world().Withdraw<LookSwitcherChoice>(*this);
}

// Looks and keys ----------------------------------------------------------------------------------

bool SequinSwitch::LookDrawable(int look) {
    // The range test comes first so that no file is looked up for a number that is no look. Look
    // 1, for example, needs both SequinMats/mat1 and SequinMats/AO1; one of them alone is not
    // enough.
    if (!IsSequinMat(look)) return false;
    const std::string n = std::to_string(look);
    return SequinArt::LoadMaterial("SequinMats/mat" + n) &&
           SequinArt::LoadSprite("SequinMats/AO" + n);
}

// Gives nothing in three cases: no key, a number that is no look, or a look whose pictures do not
// load. Callers can therefore chain defaults with value_or. The -1 is what a failed read falls
// back to.
std::optional<int> SequinSwitch::StoredLook(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    const int look = PlayerPrefs::GetInt(key, -1);
    if (!IsSequinMat(look)) return std::nullopt;
    if (!LookDrawable(look)) {
        Log::Warning("not find the mat");
        return std::nullopt;
    }
    return look;
}

// The name held by the painting screen wins; picName_, given to SetSequinType, serves while that
// screen is missing or has no name yet.
std::string SequinSwitch::PicName() const {
    if (const GamingUI* screen = GamingUI::Instance(); screen && !screen->saveDataName.empty())
        return screen->saveDataName;
    return picName_;
}

// The group is read at each call, so it decides both where an unlock is written and where it is
// looked for. With a picture named "cat", the per-picture group gets "HasWatchRewardcat" plus the
// look's name, and other players get "HasWatchReward" plus the look's name, which holds for every
// picture.
std::string SequinSwitch::UnlockKey(int look) const {
    const std::string name = SequinMatName(look);
    if (PlayerPrefs::GetString(kTextureAbKey) == kPerPictureGroup)
        return "HasWatchReward" + PicName() + name;
    return "HasWatchReward" + name;
}

bool SequinSwitch::Unlocked(int look) const {
    return PlayerPrefs::GetInt(UnlockKey(look)) == 1;
}

bool SequinSwitch::AdvertsOn(World& world) {
    return world.Use<PaintingAdverts>().ShouldShowADS();
}

// Gives the first toggle with this look, or null when the panel has none, so callers must test the
// result.
ToggleSequinSwitch* SequinSwitch::ToggleOf(int look) const {
    for (const Ref<ToggleSequinSwitch>& t : toggleSequinSwitches) {
        if (t && t->sequinMatAB == look) return t.Get();
    }
    return nullptr;
}

// Toggles and icons -------------------------------------------------------------------------------

void SequinSwitch::SetUpToggles() {
    // With no toggle for the current look none is switched on here, and the icons below keep their
    // old sprites.
    if (ToggleSequinSwitch* t = ToggleOf(curSequinMatAB)) t->SetUp(true);
    RefreshSequinImg();
}

// The look's picture comes from its toggle rather than from the resources, so the look buttons
// match what the panel shows for it.
void SequinSwitch::RefreshSequinImg() {
    const ToggleSequinSwitch* t = ToggleOf(curSequinMatAB);
    const Image* look = t ? t->lookImage.Get() : nullptr;
    if (!look) return;
    for (Image* icon :
         {sequinImg.Get(), shareSequinImg.Get(), creationSequinImg.Get(), sequinInside.Get()}) {
        if (icon) icon->sprite = look->sprite;
    }
}

void SequinSwitch::RefreshToggleRewardIcon() {
    const bool adverts = AdvertsOn(world());
    for (const Ref<ToggleSequinSwitch>& t : toggleSequinSwitches) {
        // The icon needs all three: a reward look, adverts on and no unlock yet. It must be worked
        // out again after an unlock key is written or the picture changes, as UnlockKey may depend
        // on the picture.
        if (t) t->SetRewardIcon(t->IsReward && adverts && !Unlocked(t->sequinMatAB));
    }
}

// Tints the look icons and the pictures on the toggles; shareSequinImg is not among them and keeps
// its colour. With autoHide, picking white also closes the panel.
void SequinSwitch::ChangeColor(Color color, bool autoHide) {
    for (Image* icon : {sequinImg.Get(), sequinInside.Get(), creationSequinImg.Get()}) {
        if (icon) icon->color = color;
    }
    for (const Ref<ToggleSequinSwitch>& t : toggleSequinSwitches) {
        if (t && t->lookImage) t->lookImage->color = color;
    }
    if (autoHide && SameColor(color, Color::White())) HideSequinSwitch();
}

// Choosing ----------------------------------------------------------------------------------------

void SequinSwitch::SetPreviousToggle(Toggle& toggle) {
    // Remembered so that OnClickCloseTextureReward and OnRewardClose can switch it back on when a
    // reward look is not earned.
    preToggle = &toggle;
    // While the menu screen is visible at all, even half faded, the change is not counted.
    if (ScreenAlpha(UIController::Instance() ? UIController::Instance()->menuUI
                                             : Ref<Component>{}) > 0)
        return;
    PlayerPrefs::SetInt("ValueChangedCount", PlayerPrefs::GetInt("ValueChangedCount") + 1);
}

void SequinSwitch::CheckTextureType(int look, bool isReward, SpritePtr sprite, Vector3 position) {
    if (ParticleSystem* ps = particleToggleTap.Get()) {
        ps->transform().SetPosition(position);
        ps->Play();
    }
    // Both must be set before OnClickTexture, because OnCompleteWatchReward reads them later to
    // know which look was earned. curSequinMatAB is left alone until the look is really applied.
    sequinMat = look;
    isRewardTexture = isReward;
    if (isReward) {
        if (AdvertsOn(world())) {
            if (!Unlocked(look)) {
                OnClickTexture();
                // Shows the tapped look in the offer. The early return below keeps a locked look
                // off the board.
                if (Image* picture = textureImage.Get()) picture->sprite = std::move(sprite);
                return;
            }
        } else {
            // With adverts off the look is free, but the unlock is still written, so it stays open
            // if adverts are turned on later.
            PlayerPrefs::SetInt(UnlockKey(look), 1);
            PlayerPrefs::Save();
        }
    }
    SelectSequinType(look, isReward);
}

void SequinSwitch::SelectSequinType(int look, bool isReward) {
    // Choosing the current look again repaints nothing and sends no analytics event.
    if (look == curSequinMatAB) return;
    if (!LookDrawable(look)) {
        // A look without its pictures: the board stays as it is.
        Log::Warning("not find the mat");
        return;
    }
    // Set before RefreshSequinImg, which finds the toggle through this field. PlayerPrefs is not
    // touched here; the choice lasts beyond this picture's session only through SaveType.
    curSequinMatAB = look;
    // The board may be missing; the look is then still chosen and the icons still change.
    if (const PaintableBoard* board = world().Provided<PaintableBoard>()) {
        for (const Ref<Sequin>& s : board->BoardSequins()) {
            if (s) s->SetSequinMat(look, true);
        }
    }
    RefreshSequinImg();
    world().Use<LookAnalytics>().ChangeSequin(ScreenPosition(false), PicName(),
                                              SequinMatLetter(static_cast<SequinMatAB>(look)),
                                              isReward ? "reward" : "free");
}

std::string SequinSwitch::ScreenPosition(bool exactlyShown) const {
    const UIController* ui = UIController::Instance();
    const float painting = ui ? ScreenAlpha(ui->gamingUI) : 0;
    const float share = ui ? ScreenAlpha(ui->shareUI) : 0;
    if (exactlyShown ? painting == 1 : painting > 0.9f) return "editor";
    if (exactlyShown ? share == 1 : share > 0.9f) return "share";
    return "";
}

void SequinSwitch::SetSequinType(const std::string& picName) {
    // Done first so that a picture opened after a visit to the share screen finds the panel on the
    // painting screen.
    PlaceOver(false);
    picName_ = picName;
    // The order is the picture's own look, then the player's default, then kDefaultLook. A picture
    // saved with look 3 opens with 3; if the pictures of look 3 are missing, it opens with the
    // stored default.
    curSequinMatAB = StoredLook("SelectedMat_" + picName)
                         .value_or(StoredLook(kDefaultLookKey).value_or(kDefaultLook));
    // Drops a tapped look that was still waiting for an advert, so it does not carry over to this
    // picture.
    sequinMat = curSequinMatAB;
    isRewardTexture = false;
    if (ToggleSequinSwitch* t = ToggleOf(curSequinMatAB)) isRewardTexture = t->IsReward;
    SetUpToggles();
    RefreshSequinImg();
}

void SequinSwitch::SaveType() {
    const std::string picName = PicName();
    // Without a name the key would be the bare prefix, shared by every unnamed picture.
    if (picName.empty()) return;
    // A look still waiting for its advert is not the picture's look.
    PlayerPrefs::SetInt("SelectedMat_" + picName, curSequinMatAB);
    PlayerPrefs::Save();
}

// The panel ---------------------------------------------------------------------------------------

float SequinSwitch::PanelAlpha() const {
    // A missing panel reads as closed.
    return sequinSwitch ? sequinSwitch->alpha : 0;
}

void SequinSwitch::ShowSequinSwitch(bool inShare) {
    // The "new" badge and the tutorial test whether this key exists, not its value, so writing it
    // ends both for good.
    PlayerPrefs::SetInt(kTeachKey, 1);
    StopTutorial();
    SelectSequinType(curSequinMatAB, isRewardTexture);
    PlaceOver(inShare);
    // Over the share screen the background is turned upside down. Taking the absolute value first
    // makes this repeatable: a scale of 1 becomes -1, and opening there again gives -1 rather than
    // flipping back to 1.
    if (RectTransform* back = scrollBg.Get()) {
        Vector3 scale = back->transform().localScale();
        scale.y = inShare ? -std::fabs(scale.y) : std::fabs(scale.y);
        back->transform().SetLocalScale(scale);
    }
    if (inShare) ChangeColor(Color::White(), false);
    RefreshToggleRewardIcon();
    OpenGroup(sequinSwitch.Get(), true);
    // canHidePanel is the counterpart of the panel: it is shown and takes input just while the
    // panel is closed.
    OpenGroup(canHidePanel.Get(), false);
    world().Use<LookAnalytics>().ClickChangeSequin(ScreenPosition(true), PicName());
}

void SequinSwitch::PlaceOver(bool share) {
    // Needed for more than speed: a second move to the share screen would make PlaceStrip save the
    // share placement as the painting one, and the way back would be lost.
    if (share == overShare_) return;
    Transform* target = home_.Get();
    if (share) {
        const UIController* ui = UIController::Instance();
        const Component* shareScreen = ui ? ui->shareUI.Get() : nullptr;
        target = shareScreen ? &shareScreen->transform() : nullptr;
    }
    // Without a target nothing moves and overShare_ keeps its value, so a later call tries again.
    if (!target) return;
    // The local placement is kept instead of the world position, so the panel is laid out afresh
    // against its new parent. As last sibling it is drawn above the rest of the share screen.
    transform().SetParent(target, false);
    if (share) transform().SetAsLastSibling();
    if (RectTransform* back = scrollBg.Get()) PlaceStrip(*back, share);
    if (RectTransform* view = sequinView.Get()) PlaceStrip(*view, share);
    overShare_ = share;
}

// Moves one strip there or back. The address of the strip tells which pair of saved placements
// belongs to it, so only scrollBg and sequinView may be passed.
void SequinSwitch::PlaceStrip(RectTransform& strip, bool share) {
    const bool isBack = &strip == scrollBg.Get();
    Placement& painting = isBack ? paintingBg_ : paintingView_;
    Placement& shared = isBack ? shareBg_ : shareView_;
    if (share) {
        painting = {strip.anchorMin, strip.anchorMax, strip.anchoredPosition};
        // Both vertical anchors go to the top edge, which makes sharePanelY a distance from the
        // top. The horizontal anchors and position stay as they were.
        strip.anchorMin.y = strip.anchorMax.y = 1;
        strip.anchoredPosition.y = sharePanelY;
        // Saved after the change, as the starting point against which later movement is measured.
        shared = {strip.anchorMin, strip.anchorMax, strip.anchoredPosition};
        return;
    }
    // What moved the strip over the share screen moves it on the painting screen too.
    const Vector2 moved = strip.anchoredPosition - shared.anchoredPosition;
    strip.anchorMin = painting.anchorMin;
    strip.anchorMax = painting.anchorMax;
    strip.anchoredPosition = painting.anchoredPosition + moved;
}

// Closes the panel where it is. Its parent changes only when the switcher is shown on the other
// screen or SetSequinType runs.
void SequinSwitch::HideSequinSwitch() {
    OpenGroup(sequinSwitch.Get(), false);
    OpenGroup(canHidePanel.Get(), true);
}

// Reward looks ------------------------------------------------------------------------------------

void SequinSwitch::OnClickTexture() {
    // The key is written by the first completed texture reward. Until then each locked look brings
    // up the offer; afterwards the advert is asked for directly.
    if (PlayerPrefs::HasKey(kPopUpAcceptedKey)) {
        OnClickGetNewTexture();
        return;
    }
    if (GameObject* offer = textureRewardPopUp.Get()) offer->SetActive(true);
    if (GamingUI* screen = GamingUI::Instance()) screen->exitState = ExitState::Unlock_Texture;
}

void SequinSwitch::OnClickGetNewTexture() {
    // Sent before availability is known, so requests that find no advert are reported too.
    world().Use<RewardEvents>().RewardRequested("texture");
    LookAdverts& adverts = world().Use<LookAdverts>();
    if (adverts.IsAvailableRewardVideo()) {
        adverts.ShowRewarded(LookAdverts::kTextureReward);
        if (GameObject* offer = textureRewardPopUp.Get()) offer->SetActive(false);
        return;
    }
    // With no advert ready the offer is left as it is, and sequinMat keeps the tapped look.
    if (PromptUI* prompt = PromptUI::Instance())
        prompt->ShowPrompt(world().Use<Texts>().Localize("ID_AD_LOADING"));
}

void SequinSwitch::OnClickCloseTextureReward() {
    if (Animator* animator = textureRewardPopUpAni.Get()) animator->SetTrigger("Hide");
    // The offer is switched off only after the length of its hide clip, since deactivating it at
    // once would cut the animation short.
    StartRoutine(HideOfferAfter(
        Animator::SumOfClipLengths(textureRewardPopUpAni.Get(), {"RewardPopUpHide"})));
    if (Toggle* previous = preToggle.Get()) previous->SetIsOn(true);
}

Routine SequinSwitch::HideOfferAfter(float seconds) {
    co_await WaitSeconds(seconds);
    // Looked up after the wait, as the offer may have gone in the meantime.
    if (GameObject* offer = textureRewardPopUp.Get()) offer->SetActive(false);
}

void SequinSwitch::OnCompleteWatchReward() {
    LookAdverts& adverts = world().Use<LookAdverts>();
    // The event is shared with other rewarded adverts; the type tells whether this one was asked
    // for a look.
    if (adverts.RewardType() != LookAdverts::kTextureReward) return;
    // Resetting the type makes the later OnRewardClose return early, so the earned look is not
    // undone by the previous toggle. This needs the completed event to come before the close
    // event.
    adverts.SetRewardType(LookAdverts::kNormalReward);
    PlayerPrefs::SetInt(kPopUpAcceptedKey, 1);
    SelectSequinType(sequinMat, isRewardTexture);
    // Written before RefreshToggleRewardIcon, which reads it to take the advert icon off the
    // toggle.
    PlayerPrefs::SetInt(UnlockKey(sequinMat), 1);
    PlayerPrefs::Save();
    RefreshToggleRewardIcon();
    world().Use<RewardEvents>().RewardShown("texture", "textrue");
    ShowUnlockTip();
}

// Tells the player once how far an unlock reaches, with the same group test as UnlockKey. The key
// is written after the tip is shown, so a missing TipsInfo only puts the tip off to the next
// reward.
void SequinSwitch::ShowUnlockTip() {
    if (PlayerPrefs::HasKey(kUnlockTipKey)) return;
    TipsInfo* tips = TipsInfo::Instance();
    if (!tips) return;
    const bool perPicture = PlayerPrefs::GetString(kTextureAbKey) == kPerPictureGroup;
    const std::string text = world().Use<Texts>().Localize(perPicture ? "ID_TEXTURE_UNLOCK_PICTURE"
                                                                      : "ID_TEXTURE_UNLOCK_ALL");
    tips->ShowUnlockTipPopUp(text);
    PlayerPrefs::SetInt(kUnlockTipKey, 1);
    PlayerPrefs::Save();
}

void SequinSwitch::OnRewardClose() {
    LookAdverts& adverts = world().Use<LookAdverts>();
    // The type is still the texture reward only when no reward was given, so this is the case of
    // an advert closed early.
    if (adverts.RewardType() != LookAdverts::kTextureReward) return;
    if (Toggle* previous = preToggle.Get()) previous->SetIsOn(true);
    adverts.SetRewardType(LookAdverts::kNormalReward);
}

// Tutorial ----------------------------------------------------------------------------------------

void SequinSwitch::RestartTutorial() {
    // StopSequinSwitchTeach, unlike Stop below, also starts the hint over for a player who has not
    // been taught.
    if (SequinSwitchTeach* t = teach.Get()) t->StopSequinSwitchTeach();
}

void SequinSwitch::StopTutorial() {
    if (SequinSwitchTeach* t = teach.Get()) t->Stop();
}

bool SequinSwitch::TutorialHandActive() const {
    const SequinSwitchTeach* t = teach.Get();
    return t && t->HandActive();
}

// Covers every Ref member, the private home_ and the toggle list included. A new Ref has to be
// added here, or a clone would keep pointing at the object of the original.
void SequinSwitch::RemapReferences(const CloneMap& map) {
    map.Remap(sequinSwitch);
    map.Remap(sequinInside);
    map.Remap(content);
    map.Remap(scrollBg);
    map.Remap(sequinView);
    map.Remap(sequinImg);
    map.Remap(shareSequinImg);
    map.Remap(creationSequinImg);
    map.Remap(canHidePanel);
    map.Remap(textureRewardPopUp);
    map.Remap(textureRewardPopUpAni);
    map.Remap(textureImage);
    for (Ref<ToggleSequinSwitch>& t : toggleSequinSwitches) map.Remap(t);
    map.Remap(particleToggleTap);
    map.Remap(teach);
    map.Remap(preToggle);
    map.Remap(home_);
}

}  // namespace sparvo
