/*
 * Runs the painting screen's timed effects as routines and offers them to the world as its
 * PaintingEffects from Awake until OnDestroy. The start banner, the sequin effect and the
 * completion are separate routines that do not wait for one another. Their pauses come from fixed
 * constants, the animators' clip lengths and the bursts' durations. Scene objects are held as Refs
 * and looked up again after a pause, since they may disappear during it. The completion ends by
 * calling back into the screen, which then carries on.
 */
#include "board/painting/GamingEffects.h"

#include <algorithm>

#include "board/Sequin.h"
#include "board/painting/BannerBurst.h"
#include "board/painting/GamingUI.h"
#include "platform/codec/Color32.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Texts.h"

namespace sparvo {

namespace {

// The burst node's area in its own units: x in [-300, 300), y in [-450, 800).
constexpr int kBurstLeft = -300, kBurstRight = 300;
constexpr int kBurstBottom = -450, kBurstTop = 800;

// Colors are compared after conversion to Color32, here and in the sequin effect, so both sides
// are rounded alike before they are tested for equality.
bool PictureHas(const GamingUI& screen, Color32 color) {
    return std::any_of(screen.colorDic.begin(), screen.colorDic.end(),
                       [color](const auto& entry) { return Color32::From(entry.first) == color; });
}

}  // namespace

void GamingEffects::Awake() {
    world().Provide<PaintingEffects>(*this);
}

void GamingEffects::OnDestroy() {
    world().Withdraw<PaintingEffects>(*this);
}

GamingUI* GamingEffects::Screen() const {
    if (GamingUI* own = screen.Get()) return own;
    return GamingUI::Instance();
}

// The start banner -------------------------------------------------------------------------------

void GamingEffects::StartBannerShow() {
    // A showing still in progress is stopped first; otherwise its last step would switch off the
    // banner of the new one.
    if (startBannerRoutine_.IsRunning()) StopRoutine(startBannerRoutine_);
    startBannerRoutine_ = StartRoutine(ShowStartBanner());
}

Routine GamingEffects::ShowStartBanner() {
    co_await WaitSeconds(kBeforeStartBanner);
    GameObject* banner = startBanner.Get();
    if (!banner) co_return;
    Say(startBannerText, "ID_START_BANNER");
    banner->SetActive(true);
    // The clip's length decides how long the banner stays. With the clip of 2.2 seconds from
    // EffectsLayout it disappears about 2.5 seconds after the request.
    const Animator* animator = banner->GetComponent<Animator>();
    const double shown = Animator::SumOfClipLengths(animator, {"StartBannerShow"});
    co_await WaitSeconds(shown);
    if (GameObject* still = startBanner.Get()) still->SetActive(false);
}

// The picture's sequin effect --------------------------------------------------------------------

void GamingEffects::FlashingAreaSetUp() {
    // The handle is not kept, so a run is not stopped from outside; it ends itself when it notices
    // another board.
    FlashingAreaShow = StartRoutine(RunSequinEffect());
    FlashingAreaShow = {};
}

Sequin* GamingEffects::PaintedAt(const GamingUI& screen, int index) {
    if (index < 0 || static_cast<size_t>(index) >= screen.sequins.size()) return nullptr;
    Sequin* sequin = screen.sequins[static_cast<size_t>(index)].Get();
    return sequin && sequin->isPainted ? sequin : nullptr;
}

Routine GamingEffects::RunSequinEffect() {
    GamingUI* start = Screen();
    if (!start || start->SequinEffectsType == 0) co_return;
    Ref<GamingUI> owner(start);
    const int type = start->SequinEffectsType;
    // Compared again after the pauses: a different version means the sequins and the lamp order
    // now belong to another board.
    const int board = start->BoardVersion();
    // The colors as they were when the run started: a picture opened meanwhile ends the run.
    const std::vector<FHColor> colors = start->fhColorDic;
    for (const FHColor& effect : colors) {
        GamingUI* ui = owner.Get();
        if (!ui || ui->BoardVersion() != board) co_return;
        const Color32 color = Color32::From(effect.FH_Color);
        if (!PictureHas(*ui, color)) continue;
        // Highlights a single sequin, the first painted one in sequence order that has this color,
        // and then ends the whole run. The next effect color is tried only when this one has no
        // painted sequin.
        if (type == 1) {
            for (int index : ui->sequinSequenceArr) {
                Sequin* sequin = PaintedAt(*ui, index);
                if (sequin && Color32::From(sequin->sequinColor) == color) {
                    sequin->StartRoutine(sequin->HighlightShake());
                    co_return;
                }
            }
            continue;
        }
        if (type != 2) co_return;
        // Goes through the lamp order once for each effect color, looking the screen up again at
        // each step because of the pause. Leaving the loop on a changed board leads to the check
        // at the top of the outer loop, which ends the run.
        for (size_t step = 0;; ++step) {
            ui = owner.Get();
            if (!ui || ui->BoardVersion() != board || step >= ui->horseRaceLampArr.size()) break;
            const int index = ui->horseRaceLampArr[step];
            // An index outside the board ends the whole run, while a sequin that is unpainted or
            // of another color is only skipped.
            if (index < 0 || static_cast<size_t>(index) >= ui->sequins.size()) co_return;
            Sequin* sequin = PaintedAt(*ui, index);
            if (!sequin || Color32::From(sequin->sequinColor) != color) continue;
            sequin->StartRoutine(sequin->FAShake());
            // Only sequins that burst cost time, as the skipped ones go on without a pause: 100
            // matching sequins take about 3 seconds however many others lie between them.
            co_await WaitSeconds(kLampStep);
        }
    }
}

// The completion effect --------------------------------------------------------------------------

bool GamingEffects::PlayCompleteEffect(bool isStart) {
    // A request during a running completion starts nothing and its isStart is ignored, yet the
    // answer is still true.
    if (!completion_.IsRunning()) completion_ = StartRoutine(CompleteEffect(isStart));
    return true;
}

// With isStart false there is no banner and no burst, only the first pause and the call to the
// screen. With it true and the layout's lengths, the pauses are 0.9 + 0.6 + 2.7 + 0.5, so the
// screen is called after about 4.7 seconds.
Routine GamingEffects::CompleteEffect(bool isStart) {
    co_await WaitSeconds(kBeforeCompletion);
    if (isStart) {
        if (Animator* animator = completeBanner_Ani.Get()) {
            Say(completeBannerText, "ID_COMPLETE_BANNER");
            animator->gameObject().SetActive(true);
            if (GameObject* effect = completeBannerEffect.Get()) effect->SetActive(true);
            const double shown = Animator::SumOfClipLengths(animator, {"CompleteBannerShow"});
            co_await WaitSeconds(shown);
        }
        co_await Bursts();
        if (Animator* animator = completeBanner_Ani.Get()) animator->SetTrigger("Hide");
        // This pause must not be shorter than the hide clip, which takes 0.45 seconds in the
        // layout, or the banner would be switched off before it has faded.
        co_await WaitSeconds(kAfterBannerHidden);
        HideCompletion();
    }
    if (GamingUI* ui = Screen()) ui->AfterCompleteEffect(isStart);
}

// Plays the bursts in turn, each at a random place. The position is set before the burst is
// switched on, so it does not appear at its former place first. A burst that is gone is passed
// over without a pause.
Routine GamingEffects::Bursts() {
    for (size_t i = 0; i < completeEffects.size(); ++i) {
        BannerBurst* burst = completeEffects[i].Get();
        if (!burst) continue;
        const float x = static_cast<float>(Random::Range(kBurstLeft, kBurstRight));
        const float y = static_cast<float>(Random::Range(kBurstBottom, kBurstTop));
        if (auto* rect = burst->gameObject().GetComponent<RectTransform>())
            rect->anchoredPosition = {x, y};
        else
            burst->transform().SetLocalPosition({x, y, 0});
        burst->gameObject().SetActive(true);
        co_await WaitSeconds(burst->duration);
    }
}

// Brings everything back to the switched-off state, so that the next completion can enable it
// again. The alpha is restored because the hide clip leaves it at 0. The bursts are switched off
// only here, not after each one's turn.
void GamingEffects::HideCompletion() {
    if (Animator* animator = completeBanner_Ani.Get()) {
        animator->gameObject().SetActive(false);
        if (auto* group = animator->gameObject().GetComponent<CanvasGroup>()) group->alpha = 1;
    }
    if (GameObject* effect = completeBannerEffect.Get()) effect->SetActive(false);
    for (const Ref<BannerBurst>& burst : completeEffects)
        if (BannerBurst* b = burst.Get()) b->gameObject().SetActive(false);
}

void GamingEffects::Say(const Ref<Text>& text, const std::string& id) const {
    Text* label = text.Get();
    if (!label) return;
    label->text = world().Use<Texts>().Localize(id);
}

// In a cloned screen these Refs have to lead to the clone's own objects. A scene reference added
// to the class must be added here too, or the clone would keep pointing at the objects of the
// screen it was copied from.
void GamingEffects::RemapReferences(const CloneMap& map) {
    map.Remap(startBanner);
    map.Remap(completeBanner_Ani);
    map.Remap(completeBannerEffect);
    for (Ref<BannerBurst>& burst : completeEffects) map.Remap(burst);
    map.Remap(startBannerText);
    map.Remap(completeBannerText);
    map.Remap(screen);
}

}  // namespace sparvo
