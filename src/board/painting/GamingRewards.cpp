/*
 * Pays out tool charges through two grant paths and keeps the state that decides when each reward
 * may appear. A full chest is opened by AD_PropsAbtain, free or after an advert, and raises a
 * tool's count at once. The other grants start in OnCompleteReward, which reads the pending advert
 * type, and run through RewardPropAnimation and FlyBadge, where the count rises only when the
 * badge lands. The floating reward is a small state machine over type, canStartNextRewardCountDown
 * and randomRewardIsShowing, polled by CheckTimeOut. PrepareRandomReward must arm it, as it starts
 * out in CanNotShow.
 */
#include "board/painting/GamingRewards.h"

#include <string>

#include "board/painting/ChestCount.h"
#include "board/painting/GamingTools.h"
#include "board/painting/GamingUI.h"
#include "board/painting/RewardedAdverts.h"
#include "board/painting/ToolAnalytics.h"
#include "catalog/screens/RewardEvents.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace sparvo {

namespace {

// Reads as 0 until the first free chest is opened and then holds the chest's capacity. The code
// here only tests it against 0.
constexpr const char* kFirstChest = "isFirstAD_Art";
constexpr const char* kChestsOpened = "get_gift";
// Marks that the present chest has been counted as ready. ResetChest deletes it, so each chest
// adds at most one to kReadyCount however often Show_bgAD runs.
constexpr const char* kReadyReported = "gift_achieve";
constexpr const char* kReadyCount = "gift_achieve_count";
constexpr const char* kBagAvailable = "giftBagAvailable";
constexpr float kBadgeGrowSeconds = 0.5f;
constexpr float kBadgeFlightSeconds = 0.8f;
constexpr double kPrizeSeconds = 1;
constexpr double kTipsAgainSeconds = 3;

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// Lifecycle ---------------------------------------------------------------------------------------

void GamingRewards::Awake() {
    world().Provide<PaintingRewards>(*this);
}

void GamingRewards::Start() {
    VideoActive();
    RewardActive();
    SetActive(VideoBagTips.Get(), false);
}

void GamingRewards::OnDestroy() {
    world().Withdraw<PaintingRewards>(*this);
}

RewardedAdverts& GamingRewards::Adverts() const {
    return world().Use<RewardedAdverts>();
}

bool GamingRewards::AdvertsOn() const {
    return Adverts().ShouldShowADS();
}

// The chest ---------------------------------------------------------------------------------------

bool GamingRewards::ChestReady() const {
    return screen && screen->sequinCount >= screen->TreasureChestCount;
}

// Does nothing below capacity or while adverts are off, so a full chest then gets no badge, wobble
// or tip from here. It can be called again for the same full chest: the count is guarded by stored
// keys and the wobble starts afresh.
void GamingRewards::Show_bgAD(int count) {
    if (!screen || count < screen->TreasureChestCount || !AdvertsOn()) return;
    if (PlayerPrefs::GetInt(kFirstChest) != 0) SetActive(NumberBG.Get(), true);
    SetActive(ADTans.Get(), true);
    if (!PlayerPrefs::HasKey(kBagAvailable) && !PlayerPrefs::HasKey(kReadyReported)) {
        PlayerPrefs::SetString(kReadyReported, "ok");
        const int ready = PlayerPrefs::GetInt(kReadyCount) + 1;
        PlayerPrefs::SetInt(kReadyCount, ready);
        PlayerPrefs::Save();
        Log::Info("gift_achieve_count : ", ready);
        world().Use<ToolAnalytics>().ChestReady(ready);
    }
    Wobble(true);
    if (ShowVideoTips) {
        SetActive(VideoBagTips.Get(), true);
        // A repeated call restarts the tip's full kChestTipSeconds instead of letting the earlier
        // timer close it early.
        if (chestTip_.IsRunning()) StopRoutine(chestTip_);
        chestTip_ = StartRoutine(After(kChestTipSeconds, &GamingRewards::CloseTips));
    }
}

// Clearing ShowVideoTips keeps later Show_bgAD calls from reopening the tip until SetTipsValue or
// a chest paid for by an advert sets it again.
void GamingRewards::CloseTips() {
    SetActive(VideoBagTips.Get(), false);
    ShowVideoTips = false;
}

// Takes the count from storage rather than from the screen, so the capacity test in AD_PropsAbtain
// works on the saved value.
void GamingRewards::AD_Prop() {
    if (!screen) return;
    screen->sequinCount = PlayerPrefs::GetInt("CurrentSequinCount");
    AD_PropsAbtain(screen->sequinCount);
}

// Opens the chest at once or asks for an advert, in which case the grant waits for
// OnCompleteReward. With a capacity of 800, a count of 799 is ignored and 800 goes on.
void GamingRewards::AD_PropsAbtain(int count) {
    if (!screen || count < screen->TreasureChestCount) return;
    Wobble(true);
    // Two cases cost no advert: the first chest, and any chest while adverts are off.
    if (PlayerPrefs::GetInt(kFirstChest) == 0 || !AdvertsOn()) {
        OpenFreeChest();
        return;
    }
    // Without an advert the chest stays full and keeps wobbling, so the player can tap it again
    // later.
    if (!Adverts().IsAvailableRewardVideo()) return;
    Log::Info("并非第一次领取宝箱");
    Adverts().ReportRewardRequest("gift");
    Adverts().ShowRewarded(RewardedAdverts::kTreasureChest);
}

// Needs a valid screen, which AD_PropsAbtain has checked. The grant comes before ResetChest, which
// empties the chest and forgets that it was ready.
void GamingRewards::OpenFreeChest() {
    Log::Info("第一次领取宝箱");
    // Must be stored before GrantChest: VideoActive hides NumberBG only when this value is no
    // longer 0.
    PlayerPrefs::SetInt(kFirstChest, screen->TreasureChestCount);
    PlayerPrefs::Save();
    StartRoutine(After(kTipsAgainSeconds, &GamingRewards::SetTipsValue));
    SetActive(VideoBagTips.Get(), false);
    GrantChest();
    world().Use<ToolAnalytics>().ChestOpened(CountChest());
    ResetChest();
}

void GamingRewards::GrantChest() {
    VideoActive();
    TreasureChestRange();
}

// Draws one of the two tools and adds kChestCharges to it directly, with no flying badge. A find
// count of 3 becomes 5 straight away, while the prize picture is still showing.
void GamingRewards::TreasureChestRange() {
    GamingTools* t = tools.Get();
    if (!t) return;
    const bool wand = Random::Range(0, 2) == 1;
    if (wand) {
        t->SetMagicWandToolNumber(t->MagicWandToolNumber() + kChestCharges);
        ShowPrize(magicWandTool.Get());
    } else {
        t->SetFindToolNumber(t->FindToolNumber() + kChestCharges);
        ShowPrize(tipsTool.Get());
    }
    world().Use<ToolAnalytics>().ChargesGranted(wand ? "brush" : "find", PicName(), "gift",
                                                kChestCharges);
}

void GamingRewards::ShowPrize(GameObject* picture) {
    SetActive(showRewardImage.Get(), true);
    SetActive(picture, true);
    // RewardActive hides the frame and both tool pictures together, so it need not know which one
    // was drawn.
    StartRoutine(After(kPrizeSeconds, &GamingRewards::RewardActive));
}

// Returns the number to report and stores the running count. The first call finds no key, stores 1
// and returns 0; the second stores 2 and returns 2.
int GamingRewards::CountChest() {
    const bool counted = PlayerPrefs::HasKey(kChestsOpened);
    const int opened = counted ? PlayerPrefs::GetInt(kChestsOpened) + 1 : 0;
    PlayerPrefs::SetInt(kChestsOpened, counted ? opened : 1);
    PlayerPrefs::Save();
    return opened;
}

// Dereferences screen unchecked, so callers must test it first.
void GamingRewards::ResetChest() {
    GamingUI& s = *screen;
    ChestCount(s.sequinCount, s.initPos,
               {.slider = s.VideoBagSlider.Get(),
                .marker = s.moveImage.Get(),
                .markerRow = s.moveParent.Get(),
                .capacity = s.TreasureChestCount})
        .Reset();
    // Dropping both marks lets the next full chest be counted and reported as ready again.
    PlayerPrefs::DeleteKey(kBagAvailable);
    PlayerPrefs::DeleteKey(kReadyReported);
    PlayerPrefs::Save();
    Wobble(false);
}

void GamingRewards::Wobble(bool on) {
    GameObject* chest = TreasureChest.Get();
    if (!chest) return;
    Transform& t = chest->transform();
    world().tweens().KillTweens(t);
    t.SetLocalEulerAngles({0, 0, 0});
    if (!on) return;
    t.SetLocalEulerAngles({0, 0, -8});
    DOLocalRotate(t, {0, 0, 8}, 0.35f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
}

// Before the first chest is opened NumberBG is left as the scene has it; only ADTans is hidden.
void GamingRewards::VideoActive() {
    SetActive(ADTans.Get(), false);
    if (PlayerPrefs::GetInt(kFirstChest) != 0) SetActive(NumberBG.Get(), false);
}

void GamingRewards::RewardActive() {
    SetActive(tipsTool.Get(), false);
    SetActive(magicWandTool.Get(), false);
    SetActive(showRewardImage.Get(), false);
}

// The random reward -------------------------------------------------------------------------------

void GamingRewards::StartRandomRewardWatch() {
    // Keeps a single watch alive, since two would both test the idle time in every frame.
    if (watch_.IsRunning()) StopRoutine(watch_);
    watch_ = StartRoutine(CheckTimeOut());
}

// Arms the cycle for a picture: the next reward counts as the first, and no countdown holds it
// back. It does not start the watch, which is StartRandomRewardWatch's job.
void GamingRewards::PrepareRandomReward() {
    if (countdown_.IsRunning()) StopRoutine(countdown_);
    countdown_ = {};
    canStartNextRewardCountDown = true;
    randomRewardIsShowing = false;
    type = RandomRewardType::FirstShow;
    // A chest filled in an earlier picture shows as ready at once.
    if (screen) Show_bgAD(screen->sequinCount);
}

// Ends the cycle as well as the visible reward. Since type becomes CanNotShow, a watch started
// later stays quiet until PrepareRandomReward runs.
void GamingRewards::StopRandomReward() {
    for (RoutineHandle* run : {&watch_, &countdown_})
        if (run->IsRunning()) StopRoutine(*run);
    watch_ = countdown_ = {};
    type = RandomRewardType::CanNotShow;
    canStartNextRewardCountDown = false;
    randomRewardIsShowing = false;
    DestroyRandomReward();
}

void GamingRewards::StopRandomRewardEligibility() {
    StopRandomReward();
}

// Runs until it is stopped, checking once a frame. Waiting at the top of the loop matters: the
// continue for a missing screen would otherwise spin without ever yielding.
Routine GamingRewards::CheckTimeOut() {
    for (;;) {
        co_await EndOfFrame();
        const GamingUI* s = screen.Get();
        if (!s) continue;
        const double idle = world().time().time() - s->lastTime;
        if (idle > kIdleSeconds && canStartNextRewardCountDown && !randomRewardIsShowing &&
            s->patchLess_20 && type != RandomRewardType::CanNotShow && s->isInGame)
            ShowRandomProp();
    }
}

// Both flags change before the reward is built, which keeps CheckTimeOut from starting a second
// one while this one is out.
void GamingRewards::ShowRandomProp() {
    const GameObject* original = rewardPref.Get();
    if (!screen || !original) return;
    canStartNextRewardCountDown = false;
    randomRewardIsShowing = true;
    // Also stops the previous flight, which must happen before movePoints is replaced below,
    // because ObjMove iterates over that member across its waits.
    DestroyRandomReward();
    GameObject& reward = world().Instantiate(*original, &screen->transform());
    reward.transform().SetAsFirstSibling();  // behind the screen's bars and buttons
    reward.SetActive(true);
    if (Button* button = reward.GetComponent<Button>()) {
        // The listener looks the component up through a Ref at click time instead of capturing a
        // bare this pointer.
        Ref<GamingRewards> self(this);
        button->onClick.AddListener([self] {
            if (GamingRewards* r = self.Get()) r->OnClickRandomReward();
        });
    }
    if (Text* label = reward.GetComponentInChildren<Text>())
        label->text = "+" + std::to_string(Adverts().RewardNumbers().randomReward);
    randomReward = &reward;
    hasClickRandomReward = false;
    // Offsets are from the middle of a 1080 by 1920 canvas. The reward starts 80 units beyond an
    // edge, at x = 620 for side 1 or -620 for side 0, and its height is drawn between 560 and 760.
    const int w = static_cast<int>(kCanvas.x), h = static_cast<int>(kCanvas.y);
    const int side = Random::Range(0, 2);
    const int y = Random::Range(h / 4 + 80, h / 2 - 200);
    const int x = side == 1 ? w / 2 + 80 : -w / 2 - 80;
    if (RectTransform* rect = reward.GetComponent<RectTransform>())
        rect->anchoredPosition = {static_cast<float>(x), static_cast<float>(y)};
    movePoints = GetMovePositions(side);
    if (flight_.IsRunning()) StopRoutine(flight_);
    flight_ = StartRoutine(ObjMove(Ref<GameObject>(reward)));
}

// Gives four stops that cross the screen from the starting side. For side 1 the x values are -460,
// 460, -460 and 760, so the last leg leaves past the right edge; side 0 uses the same values with
// the sign turned.
std::vector<Vector2> GamingRewards::GetMovePositions(int side) const {
    const int w = static_cast<int>(kCanvas.x), h = static_cast<int>(kCanvas.y);
    const float xs[] = {static_cast<float>(-w / 2 + 80), static_cast<float>(w / 2 - 80),
                        static_cast<float>(-w / 2 + 80), static_cast<float>(w / 2 + 220)};
    std::vector<Vector2> points;
    for (float x : xs) {
        const int y = Random::Range(w / 4, h / 2 - 200);
        points.push_back({side == 0 ? -x : x, static_cast<float>(y)});
    }
    return points;
}

// Flies one leg after another, 4 seconds each, so an untouched reward is out for about 16 seconds.
// The object is looked up again on every leg because it may have been destroyed during the wait.
Routine GamingRewards::ObjMove(Ref<GameObject> reward) {
    for (Vector2 point : movePoints) {
        GameObject* r = reward.Get();
        RectTransform* rect = r ? r->GetComponent<RectTransform>() : nullptr;
        if (!rect) break;
        DOAnchorPos(*rect, point, kFlightLegSeconds)->SetEase(Ease::Linear);
        co_await WaitSeconds(kFlightLegSeconds);
    }
    if (GameObject* r = reward.Get()) world().Destroy(*r);
    if (randomReward.Get() == reward.Get()) randomReward = nullptr;
    flight_ = {};
    // A clicked reward is not a missed one: its next stage is set by TakenRandomReward when the
    // advert completes.
    if (hasClickRandomReward) co_return;
    MissedRandomReward();
}

// Moves to the next stage with the long wait: FirstShow to SecondShow_120, either second show to
// ThirdShow_120, and a third show to CanNotShow, which ends the cycle.
void GamingRewards::MissedRandomReward() {
    switch (type) {
        case RandomRewardType::FirstShow:
        case RandomRewardType::SecondShow_60:
        case RandomRewardType::SecondShow_120:
            type = type == RandomRewardType::FirstShow ? RandomRewardType::SecondShow_120
                                                       : RandomRewardType::ThirdShow_120;
            break;
        default:
            type = RandomRewardType::CanNotShow;
    }
    randomRewardIsShowing = false;
    CheckState();
}

// Same steps as MissedRandomReward but with the short wait, so taking the first reward leads to
// SecondShow_60 and taking a second one to ThirdShow_60.
void GamingRewards::TakenRandomReward() {
    switch (type) {
        case RandomRewardType::FirstShow:
            type = RandomRewardType::SecondShow_60;
            break;
        case RandomRewardType::SecondShow_60:
        case RandomRewardType::SecondShow_120:
            type = RandomRewardType::ThirdShow_60;
            break;
        default:
            type = RandomRewardType::CanNotShow;
    }
    CheckState();
    randomRewardIsShowing = false;
}

// Turns the stage into a wait of 60 or 120 seconds and starts it, replacing a countdown still
// running. CanNotShow returns early, so canStartNextRewardCountDown stays false.
void GamingRewards::CheckState() {
    switch (type) {
        case RandomRewardType::SecondShow_60:
        case RandomRewardType::ThirdShow_60:
            countDown = 60;
            break;
        case RandomRewardType::SecondShow_120:
        case RandomRewardType::ThirdShow_120:
            countDown = 120;
            break;
        case RandomRewardType::CanNotShow:
            return;
        case RandomRewardType::FirstShow:
            break;
    }
    if (countdown_.IsRunning()) StopRoutine(countdown_);
    countdown_ = StartRoutine(CountDownNextCheck());
}

Routine GamingRewards::CountDownNextCheck() {
    co_await WaitSeconds(countDown);
    canStartNextRewardCountDown = true;
    // Restarting the idle clock makes the player be idle anew after the wait. With a 60 second
    // countdown the next reward comes after 70 seconds at the earliest.
    if (GamingUI* s = screen.Get()) s->lastTime = world().time().time();
    countdown_ = {};
}

// The request is reported even when no advert is available; in that case the reward flies on and
// can be clicked again.
void GamingRewards::OnClickRandomReward() {
    Adverts().ReportRewardRequest("random");
    if (!Adverts().IsAvailableRewardVideo()) return;
    Adverts().ShowRewarded(RewardedAdverts::kRandomReward);
    hasClickRandomReward = true;
}

// Stopping the flight first keeps ObjMove from reaching its end and treating the reward as missed.
// The stage and the flags are left to the caller.
void GamingRewards::DestroyRandomReward() {
    if (flight_.IsRunning()) StopRoutine(flight_);
    flight_ = {};
    if (GameObject* r = randomReward.Get()) world().Destroy(*r);
    randomReward = nullptr;
}

// Grants ------------------------------------------------------------------------------------------

void GamingRewards::OnCompleteReward() {
    // Each case sets the type back to kNormal before granting. No case here handles kNormal, so
    // another completion without a new advert falls through to the default and grants nothing.
    RewardedAdverts& adverts = Adverts();
    const RewardedAdverts::Numbers numbers = adverts.RewardNumbers();
    switch (adverts.RewardType()) {
        case RewardedAdverts::kTip:
            adverts.SetRewardType(RewardedAdverts::kNormal);
            RewardPropAnimation(numbers.tipReward, Tool::Find);
            AfterPropGrant();
            ReportGrant("prop", "find", "prop", numbers.tipReward);
            break;
        case RewardedAdverts::kRandomReward:
            adverts.SetRewardType(RewardedAdverts::kNormal);
            DestroyRandomReward();
            RewardPropAnimation(numbers.randomReward, Tool::Find);
            TakenRandomReward();
            AfterPropGrant();
            ReportGrant("random", "find", "random_prop", numbers.randomReward);
            break;
        case RewardedAdverts::kBrush:
            adverts.SetRewardType(RewardedAdverts::kNormal);
            RewardPropAnimation(numbers.magicWandReward, Tool::MagicWand);
            ReportGrant("brush", "brush", "normal", numbers.magicWandReward);
            break;
        case RewardedAdverts::kTreasureChest:
            adverts.SetRewardType(RewardedAdverts::kNormal);
            // GrantChest could do without the screen, but ResetChest could not.
            if (!screen) break;
            world().Use<RewardEvents>().RewardShown("gift", "gift");
            GrantChest();
            world().Use<ToolAnalytics>().ChestOpened(CountChest());
            ResetChest();
            ShowVideoTips = true;
            break;
        default:
            break;  // other features grant those
    }
}

void GamingRewards::ReportGrant(const std::string& reward, const std::string& tool,
                                const std::string& from, int number) {
    world().Use<RewardEvents>().RewardShown(reward, reward);
    world().Use<ToolAnalytics>().ChargesGranted(tool, PicName(), from, number);
}

std::string GamingRewards::PicName() const {
    return screen ? screen->curItemData.picName : std::string();
}

// Treats the grant as player activity: the hint hand goes away and the screen's waiting time
// starts again from 0.
void GamingRewards::AfterPropGrant() {
    GamingUI* s = screen.Get();
    if (!s) return;
    if (GameObject* hand = s->toturialHand.Get()) hand->SetActive(false);
    s->waitTime = 0;
    s->exitState = ExitState::Editor;
}

// Only starts the grant; FlyBadge adds the charges about 1.3 seconds later. Until then
// isAddingProp makes FindToolPush ignore taps.
void GamingRewards::RewardPropAnimation(int number, Tool tool) {
    GamingTools* t = tools.Get();
    if (!t) return;
    t->isAddingProp = true;
    const GameObject* original = tool == Tool::Find ? rewardLightPre.Get() : rewardBrushPre.Get();
    RectTransform* place = tool == Tool::Find ? propTransform.Get() : propTransform_1.Get();
    Transform* parent = place && place->transform().parent() ? place->transform().parent()
                        : screen                             ? &screen->transform()
                                                             : nullptr;
    Ref<GameObject> badge;
    if (original && parent) {
        // Beside the button it flies to, so that both stand on the same anchors.
        GameObject& made = world().Instantiate(*original, parent);
        made.SetActive(true);
        if (Text* label = made.GetComponentInChildren<Text>())
            label->text = "+" + std::to_string(number);
        badge = &made;
    }
    // Started even when no badge could be made, because this routine is what adds the charges and
    // clears isAddingProp.
    StartRoutine(FlyBadge(badge, number, tool));
}

// Grows the badge from scale 3 to 4 while it fades in over 0.5 seconds, then shrinks it to 1 and
// fades it to half on its 0.8 second flight. The badge is checked again after each wait, and
// losing it does not stop the grant.
Routine GamingRewards::FlyBadge(Ref<GameObject> badge, int number, Tool tool) {
    if (GameObject* b = badge.Get()) {
        b->transform().SetLocalScale({3, 3, 1});
        DOScale(b->transform(), 4.0f, kBadgeGrowSeconds);
        if (CanvasGroup* group = b->GetComponent<CanvasGroup>()) {
            group->alpha = 0;
            DOFade(*group, 1, kBadgeGrowSeconds);
        }
    }
    co_await WaitSeconds(kBadgeGrowSeconds);
    RectTransform* place = tool == Tool::Find ? propTransform.Get() : propTransform_1.Get();
    if (GameObject* b = badge.Get()) {
        RectTransform* rect = b->GetComponent<RectTransform>();
        if (place && rect) DOAnchorPos(*rect, place->anchoredPosition, kBadgeFlightSeconds);
        if (CanvasGroup* group = b->GetComponent<CanvasGroup>())
            DOFade(*group, 0.5f, kBadgeFlightSeconds);
        DOScale(b->transform(), 1.0f, kBadgeFlightSeconds);
    }
    co_await WaitSeconds(kBadgeFlightSeconds);
    if (place)
        if (Animator* animator = place->gameObject().GetComponent<Animator>())
            animator->SetTrigger("Add");
    const std::string plus = "+" + std::to_string(number);
    // The count is read only now, so charges spent or won during the flight are kept: a count that
    // went from 3 to 2 meanwhile becomes 4 with a grant of 2.
    if (GamingTools* t = tools.Get()) {
        if (tool == Tool::Find) {
            t->SetFindToolNumber(t->FindToolNumber() + number);
            if (Text* label = rewardAddNumberText_tip.Get()) label->text = plus;
        } else {
            t->SetMagicWandToolNumber(t->MagicWandToolNumber() + number);
            if (Text* label = rewardAddNumberText_magicWand.Get()) label->text = plus;
        }
        t->isAddingProp = false;
    }
    if (GameObject* b = badge.Get()) world().Destroy(*b);
}

// Runs a member step after a delay. Each caller gets its own routine, and only the chest tip keeps
// a handle to cancel it.
Routine GamingRewards::After(double seconds, void (GamingRewards::*step)()) {
    co_await WaitSeconds(seconds);
    (this->*step)();
}

// Covers the scene references only; randomReward and the routine handles are run-time state and
// are left out. A new scene Ref has to be added to this list.
void GamingRewards::RemapReferences(const CloneMap& map) {
    map.Remap(screen);
    map.Remap(tools);
    map.Remap(VideoBagTool);
    map.Remap(ADTans);
    map.Remap(NumberBG);
    map.Remap(TreasureChest);
    map.Remap(VideoBagTips);
    map.Remap(showRewardImage);
    map.Remap(tipsTool);
    map.Remap(magicWandTool);
    map.Remap(rewardPref);
    map.Remap(rewardLightPre);
    map.Remap(rewardBrushPre);
    map.Remap(propTransform);
    map.Remap(propTransform_1);
    map.Remap(rewardAddNumberText_tip);
    map.Remap(rewardAddNumberText_magicWand);
}

}  // namespace sparvo
