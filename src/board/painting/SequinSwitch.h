#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/LookSwitcherChoice.h"
#include "board/painting/PaintingLooks.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace sparvo {

class SequinSwitchTeach;
class ToggleSequinSwitch;

// The look switcher: a panel of look toggles opened from the look button of the painting and
// share screens. The look is kept per picture ("SelectedMat_" + picName), the player's default
// look ("SequinSwitch") is the resource manager's first look. While adverts are on, a reward look
// is unlocked once by a rewarded advert, for every picture or (A/B group
// "ab_0325_textureunlock_a") for the current picture only; with adverts off every look is free.
// A stored look that is no look, or a look whose pictures are missing, gives the default look.
class SequinSwitch : public QoSingleMono<SequinSwitch>,
                     public PaintingLooks,
                     public LookSwitcherChoice {
public:
    static constexpr int kDefaultLook = 1;  // SequinB
    static constexpr const char* kPerPictureGroup = "ab_0325_textureunlock_a";

    // Scene -------------------------------------------------------------------------------------
    Ref<CanvasGroup> sequinSwitch;
    Ref<Image> sequinInside;
    Ref<RectTransform> content;
    Ref<RectTransform> scrollBg;
    Ref<RectTransform> sequinView;
    Ref<Image> sequinImg, shareSequinImg, creationSequinImg;
    Ref<CanvasGroup> canHidePanel;
    Ref<GameObject> textureRewardPopUp;
    Ref<Animator> textureRewardPopUpAni;
    Ref<Image> textureImage;
    std::vector<Ref<ToggleSequinSwitch>> toggleSequinSwitches;
    Ref<ParticleSystem> particleToggleTap;
    Ref<SequinSwitchTeach> teach;
    // Over the share screen the panel hangs from the top, under the share screen's look button:
    // the vertical position of its centre from the top.
    float sharePanelY = -500;

    // State -------------------------------------------------------------------------------------
    int curSequinMatAB = kDefaultLook;
    int sequinMat = kDefaultLook;
    bool isRewardTexture = false;
    Ref<Toggle> preToggle;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetUpToggles();
    void RefreshSequinImg();
    void CheckTextureType(int look, bool isReward, SpritePtr sprite, Vector3 position);
    void SetSequinType(const std::string& picName) override;
    void SaveType() override;
    void SelectSequinType(int look, bool isReward);
    void SetPreviousToggle(Toggle& toggle);
    void ChangeColor(Color color, bool autoHide) override;
    void ShowSequinSwitch(bool inShare);
    void HideSequinSwitch();
    void OnClickTexture();
    void OnClickCloseTextureReward();
    void OnClickGetNewTexture();
    void OnCompleteWatchReward();
    void OnRewardClose();
    void RefreshToggleRewardIcon();

    // The unlock key of a look for the player's A/B group, on the current picture.
    std::string UnlockKey(int look) const;
    bool Unlocked(int look) const;
    static bool AdvertsOn(World& world);
    std::string PicName() const;

    // As the painting screen and the sequins see the switcher.
    void RefreshRewardIcons() override { RefreshToggleRewardIcon(); }
    float PanelAlpha() const override;
    void ClosePanel() override { HideSequinSwitch(); }
    void ShowSwitcher(bool inShare) override { ShowSequinSwitch(inShare); }
    // The screen the switcher is shown over now.
    bool overShare() const { return overShare_; }
    RectTransform* ScrollBg() const override { return scrollBg.Get(); }
    RectTransform* SequinView() const override { return sequinView.Get(); }
    void RestartTutorial() override;
    void StopTutorial() override;
    bool TutorialHandActive() const override;
    std::optional<int> SwitcherLook() const override { return curSequinMatAB; }

    void RemapReferences(const CloneMap& map) override;

private:
    // The stored look under a key, when it is a look that can be drawn.
    static std::optional<int> StoredLook(const std::string& key);
    static bool LookDrawable(int look);
    ToggleSequinSwitch* ToggleOf(int look) const;
    std::string ScreenPosition(bool exactlyShown) const;
    void ShowUnlockTip();
    // Moves the switcher (panel, offer and tip) over the share screen or back over the painting
    // screen; a hidden screen hides what lies on it.
    void PlaceOver(bool share);
    void PlaceStrip(RectTransform& strip, bool share);
    Routine HideOfferAfter(float seconds);

    struct Placement {
        Vector2 anchorMin, anchorMax, anchoredPosition;
    };
    std::string picName_;
    Ref<Transform> home_;  // the painting screen's part of the switcher
    bool overShare_ = false;
    // The painting screen's placement of the panel's strips while they are over the share screen,
    // and the share placement given to them then (a banner may move them meanwhile).
    Placement paintingBg_, paintingView_, shareBg_, shareView_;
    Event<>* rewardEvent_ = nullptr;
    Event<>* closeEvent_ = nullptr;
    int rewardListener_ = -1;
    int closeListener_ = -1;
};

}  // namespace sparvo
