#pragma once

#include <string>
#include <string_view>

#include "catalog/screens/ScreenBase.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "presentation/Theme.h"

namespace sparvo {

class GameObject;
class Transform;

// The settings panel of the menu: switches for music, sound, the top tip and recommendations,
// the theme switch and the entries to the compliance pages, the terms of use, the legal notice,
// the contact form and the play-time rules. A switch is stored as "<Name>State", 0 on, 1 off,
// absent on.
class SettingUI : public QoSingleMono<SettingUI>, public ScreenBase {
public:
    // One switch: child 0 of `holder` shows while on, child 1 while off, over `background`.
    struct Switch {
        Ref<GameObject> holder;
        Ref<Image> background;
    };

    Ref<CanvasGroup> settingCanvas;
    Ref<Transform> bg;
    Switch music, sound, topTic, recommend;
    Switch theme;  // on while the white theme shows
    Ref<Image> MusicSwitch_BG, SoundSwitch_BG, topTicSwitch_BG, recommendSwitch_BG;
    SpritePtr on_Black, on_White, off_Black, off_White;
    Ref<GameObject> anti_warning, close_Btn;
    std::string termsOfUseUrl, legalNoticeUrl, privacyPolicyUrl;
    float actualRatio = 1;
    double lastClickTime = -1;  // seconds since start of the last accepted theme tap
    float referenceWidth = 1080, referenceHeight = 1920;

    void Start() override;
    void OnDestroy() override;

    void Show() override;
    void Hide() override;
    void AfterHide(float timer);

    void OnClickMusicButton();
    void OnClickSoundButton();
    void OnClickTopTicButton();
    void OnClickRecommendButton();
    void OnCLickTheme();
    void OnClickPaint();
    void OnClickTermsOfUse();
    void OnClickCopyRight();
    void OnClickFeedback();
    void ShowAntiWarning();

    static bool LoadState(std::string_view witch);
    static void SaveState(std::string_view witch, bool isOn);
    void SetMusicState();
    void SetSoundState();
    void SetTopTicState();
    void SetRecommendState();

    // Seconds between two theme taps that both switch.
    static constexpr double kThemeTapSeconds = 0.5;

private:
    void ApplySwitch(const Switch& shown, bool on) const;
    void ApplyAll();
    void Toggle(std::string_view witch);
    void OpenPage(const std::string& url) const;
    Theme ShownTheme() const;

    int themeListener_ = -1;
};

}  // namespace sparvo
