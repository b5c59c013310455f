#pragma once

#include <string>
#include <vector>

#include "board/painting/PaintingEffects.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Animator.h"

namespace sparvo {

class BannerBurst;
class GamingUI;
class Sequin;
class Text;

// The painting screen's staged effects: the start banner when a picture opens, the picture's own
// sequin effect (one painted sequin of an effect color highlighted, or a chase of bursts over the
// painted sequins in the picture's lamp order) and the completion banner with its bursts, after
// which the screen goes on to what follows a completed picture.
class GamingEffects : public Behaviour<GamingEffects>, public PaintingEffects {
public:
    // Scene -------------------------------------------------------------------------------------
    Ref<GameObject> startBanner;       // its animator's clip "StartBannerShow" is its showing time
    Ref<Animator> completeBanner_Ani;  // trigger "Hide", clip "CompleteBannerShow"
    Ref<GameObject> completeBannerEffect;
    std::vector<Ref<BannerBurst>> completeEffects;  // children of a node in canvas units
    Ref<Text> startBannerText, completeBannerText;
    Ref<GamingUI> screen;  // the screen's own, else the world's

    static constexpr double kBeforeStartBanner = 0.3;
    static constexpr double kBeforeCompletion = 0.9;
    static constexpr double kAfterBannerHidden = 0.5;
    static constexpr double kLampStep = 0.03;

    // State -------------------------------------------------------------------------------------
    RoutineHandle FlashingAreaShow;  // the last effect run started; cleared right after

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

    bool PlayCompleteEffect(bool isStart) override;
    void StartBannerShow() override;
    void FlashingAreaSetUp() override;

    bool completing() const { return completion_.IsRunning(); }

private:
    GamingUI* Screen() const;
    Routine ShowStartBanner();
    Routine RunSequinEffect();
    Routine CompleteEffect(bool isStart);
    Routine Bursts();
    void HideCompletion();
    void Say(const Ref<Text>& text, const std::string& id) const;
    // The painted sequin of a board index, or none (outside the board, gone, not painted).
    static Sequin* PaintedAt(const GamingUI& screen, int index);

    RoutineHandle completion_;
    RoutineHandle startBannerRoutine_;
};

}  // namespace sparvo
