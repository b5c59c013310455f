#pragma once

#include "board/painting/PaintingTools.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace sparvo {

class CanvasGroup;
class GameObject;
class GamingUI;
class Image;
class RewardedAdverts;
class Sequin;
class Text;

// The painting screen's two tools. The find tool puts a marker on the first unpainted sequin of
// the chosen color and frames it, using one charge; the magic wand paints up to 100 unpainted
// sequins one after another with the whole board in view, and needs a charge without using it.
// Charges are kept as "FindToolNumber" and "MagicWandToolNumber". With adverts on, a tool without
// charges plays a rewarded advert, or shows a tip that none is ready; with adverts off the tools
// are free and their counts hidden.
class GamingTools : public Behaviour<GamingTools>, public PaintingTools {
public:
    static constexpr int kWandRunLength = 100;
    static constexpr double kWandStepSeconds = 0.09;
    static constexpr double kTipShownSeconds = 2;
    static constexpr float kTipFadeSeconds = 0.5f;
    static constexpr int kWandIntroClosed = 20;

    // Scene -------------------------------------------------------------------------------------
    Ref<GamingUI> screen;
    Ref<Text> findToolNumber_Text, MagicWandToolNumber_Text;
    Ref<GameObject> findToolRewardIcon, findToolObj, MagicWandRewardIcon, MagicWandToolObj;
    Ref<GameObject> markerTemplate;  // the find tool's marker on the board
    Ref<GameObject> MaskButton;
    Ref<Image> VideoBagTime_Image;  // the wand's countdown ring
    Ref<GameObject> noRewardTip, noRewardTipMagic;
    Ref<CanvasGroup> noReward, noRewardMagic;
    Ref<GameObject> VideoCanvasGo;  // the wand's introduction panel
    Ref<GameObject> magicWandButton;

    // State -------------------------------------------------------------------------------------
    int sequin_Painted_Count = 0;
    bool isAddingProp = false;  // a reward's badge is flying to a tool

    // The stored counts; a stored value that is negative or no number reads as the default.
    int FindToolNumber() const;
    void SetFindToolNumber(int number);
    int MagicWandToolNumber() const;
    void SetMagicWandToolNumber(int number);
    void AddTaskFindToolNumber(int taskNumber);

    // Buttons.
    void FindToolPush();
    void ClickMagicWand();
    void OnClickTip();
    void ConfimPlayRewardVideo();
    void Video_CanvasActive();

    void RefreshFindToolUI();
    void RefreshMagicWandToolUI();
    bool FindRunning() const { return findRun_.IsRunning(); }
    bool WandRunning() const { return wandRun_.IsRunning(); }
    bool TipShown() const;
    bool MagicTipShown() const;

    // As the painting screen sees the tools.
    void HideMaskButton() override;
    void ResetForPicture() override;
    void RefreshButtons() override;
    void ShowMagicWandButton() override;
    void ShowMagicWandIntro() override;
    void ForgetFindRoutine() override;
    void StartMagicWand() override { ClickMagicWand(); }
    void HideNoRewardTip() override;
    void MakeFindToolInteractable() override {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

private:
    RewardedAdverts& Adverts() const;
    bool AdvertsOn() const;
    Sequin* FirstUnpaintedOfChosenColor() const;
    Routine FindRun(Ref<Sequin> sequin);
    Routine MagicWandToolPush();
    void EndWandRun();
    void ShowTip(GameObject* tip, CanvasGroup* group, RoutineHandle& end);
    Routine TipEnd(Ref<GameObject> tip, Ref<CanvasGroup> group);
    void PlaceMarker(const Sequin& sequin);

    RoutineHandle findRun_, wandRun_, tipEnd_, magicTipEnd_;
};

}  // namespace sparvo
