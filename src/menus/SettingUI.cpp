/*
 * Keeps the stored switches, what the panel shows and what the game plays in step. A tap flips the
 * value in PlayerPrefs, then the matching Set method reads it back, redraws the switch and, for
 * music and sound, acts on the audio players. A theme change takes another path: the listener made
 * in Start calls ApplyAll, which redraws every switch in the new colours. Show and Hide animate
 * the box's scale and the group's alpha, and record in GamingUI whether the settings are the
 * current exit state.
 */
#include "menus/SettingUI.h"

#include <string>

#include "board/painting/AudioManager.h"
#include "board/painting/GamingUI.h"
#include "catalog/ResMgr.h"
#include "menus/MenuColors.h"
#include "menus/SettingServices.h"
#include "menus/WebPages.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiTweens.h"
#include "presentation/Utils.h"

namespace sparvo {

namespace {

constexpr float kTweenSeconds = 0.4f;
// The box grows from this scale when shown and shrinks back to it when hidden.
constexpr float kHiddenScale = 0.6f;

std::string StateKey(std::string_view witch) {
    return std::string(witch) + "State";
}

}  // namespace

// The stored states are applied before anything is tapped, so music that was switched off is
// stopped here too.
void SettingUI::Start() {
    ApplyAll();
    lastClickTime = -1;
    if (const Display* display = world().Provided<Display>()) {
        const auto width = static_cast<float>(display->width);
        const auto height = static_cast<float>(display->height);
        // The box shrinks by how much narrower the screen is than 1080 by 1920. A narrow screen of
        // 1080 by 2400 gives 0.45 / 0.5625 = 0.8; other screens keep 1.
        if (Utils::IsNarrowScreen(width, height))
            actualRatio = (width / height) / (referenceWidth / referenceHeight);
    }
    if (ResMgr* resources = ResMgr::Instance()) {
        // The listener holds a Ref because the theme event belongs to ResMgr and may be raised
        // when this panel is gone.
        Ref<SettingUI> self(this);
        themeListener_ = resources->themeChange.Subscribe([self](Theme) {
            if (SettingUI* ui = self.Get()) ui->ApplyAll();
        });
    }
}

// This also runs on every theme change, so the Set methods must bear repeating: music already
// playing is not restarted, though the two user properties are sent again.
void SettingUI::ApplyAll() {
    SetMusicState();
    SetSoundState();
    SetTopTicState();
    SetRecommendState();
    ApplySwitch(theme, ShownTheme() == Theme::White);
}

void SettingUI::OnDestroy() {
    // A negative id means Start never subscribed, as when there was no ResMgr.
    if (themeListener_ < 0) return;
    if (ResMgr* resources = ResMgr::Instance()) resources->themeChange.Unsubscribe(themeListener_);
}

// Showing and hiding --------------------------------------------------------------------------

void SettingUI::Show() {
    CanvasGroup* group = settingCanvas.Get();
    ShowGroup(group);
    if (Transform* box = bg.Get()) {
        // Tweens left from a Hide still under way must go first, or they would pull the box back
        // to 0.6 while it grows.
        world().tweens().KillTweens(*box);
        box->SetLocalScale({kHiddenScale, kHiddenScale, 1});
        DOScale(*box, Vector3{actualRatio, actualRatio, 1}, kTweenSeconds)->SetEase(Ease::OutBack);
    }
    if (group) {
        // The fade of an earlier Hide ends by hiding the group, which would close the panel just
        // opened.
        world().tweens().KillTweens(*group);
        group->alpha = 0;
        DOFade(*group, 1, kTweenSeconds);
    }
    if (GamingUI* gaming = GamingUI::Instance()) gaming->exitState = ExitState::Setting;
}

void SettingUI::Hide() {
    CanvasGroup* group = settingCanvas.Get();
    if (Transform* box = bg.Get()) {
        world().tweens().KillTweens(*box);
        DOScale(*box, Vector3{kHiddenScale, kHiddenScale, 1}, kTweenSeconds);
    }
    if (!group) return;
    // Input is cut at once, so nothing can be tapped during the 0.4 seconds of fading; HideGroup
    // follows when the fade completes.
    group->interactable = false;
    group->blocksRaycasts = false;
    world().tweens().KillTweens(*group);
    Ref<CanvasGroup> fading(group);
    DOFade(*group, 0, kTweenSeconds)->OnComplete([fading] { HideGroup(fading.Get()); });
    // The state goes back to List only if it is still Setting, so a state set by something else in
    // the meantime survives.
    if (GamingUI* gaming = GamingUI::Instance(); gaming && gaming->exitState == ExitState::Setting)
        gaming->exitState = ExitState::List;
}

void SettingUI::AfterHide(float timer) {
    Ref<CanvasGroup> group(settingCanvas.Get());
    // The group and the delay are passed as arguments because a coroutine keeps copies of its
    // parameters. Captures would live in the temporary lambda, which is gone before the wait ends.
    StartRoutine([](Ref<CanvasGroup> hiding, float seconds) -> Routine {
        co_await WaitSeconds(seconds);
        HideGroup(hiding.Get());
    }(group, timer));
}

// Switches -----------------------------------------------------------------------------------

bool SettingUI::LoadState(std::string_view witch) {
    return PlayerPrefs::GetInt(StateKey(witch)) == 0;
}

void SettingUI::SaveState(std::string_view witch, bool isOn) {
    PlayerPrefs::SetInt(StateKey(witch), isOn ? 0 : 1);
    PlayerPrefs::Save();
}

Theme SettingUI::ShownTheme() const {
    const ResMgr* resources = ResMgr::Instance();
    // Black stands in when there is no ResMgr or it has no current theme.
    return resources ? resources->CurrentTheme().value_or(Theme::Black) : Theme::Black;
}

void SettingUI::ApplySwitch(const Switch& shown, bool on) const {
    if (GameObject* holder = shown.holder.Get()) {
        Transform& t = holder->transform();
        // Both knobs must exist before either is touched, since they are addressed by index.
        if (t.childCount() > 1) {
            t.GetChild(0)->gameObject().SetActive(on);
            t.GetChild(1)->gameObject().SetActive(!on);
        }
    }
    const Theme shownTheme = ShownTheme();
    const bool white = shownTheme != Theme::Black;
    if (Image* background = shown.background.Get()) {
        // The sprite depends on both state and theme: switched on under the white theme it is
        // on_White, switched off under the black one off_Black.
        background->sprite = on ? (white ? on_White : on_Black) : (white ? off_White : off_Black);
        const MenuColors& colors = MenuColors::For(shownTheme);
        background->color = on ? colors.accent : colors.quiet;
    }
}

void SettingUI::SetMusicState() {
    const bool on = LoadState("Music");
    ApplySwitch(music, on);
    if (AudioManager* audio = AudioManager::Instance()) {
        AudioSource* player = audio->StartBGPlayer.Get();
        if (!on && player) player->Stop();
        // The isPlaying check lets this be called again without starting the track over.
        if (on && player && !player->isPlaying()) audio->PlayStartBG();
    }
    world().Use<SettingServices>().UserProperty("music_state", on ? "on" : "off");
}

void SettingUI::SetSoundState() {
    const bool on = LoadState("Sound");
    ApplySwitch(sound, on);
    // The effects and notes ask the stored state each time they play; what sounds now stops.
    if (AudioManager* audio = AudioManager::Instance(); audio && !on) {
        for (AudioSource* player : {audio->EffectPlayer.Get(), audio->musicKeyPlayer.Get()})
            if (player) player->Stop();
    }
    world().Use<SettingServices>().UserProperty("sound_state", on ? "on" : "off");
}

void SettingUI::SetTopTicState() {
    ApplySwitch(topTic, LoadState("TipTic"));
}

void SettingUI::SetRecommendState() {
    ApplySwitch(recommend, LoadState("recommend"));
}

// Only the stored value changes here. Callers must run the matching Set method afterwards, since
// that reads the value back and makes it visible and audible.
void SettingUI::Toggle(std::string_view witch) {
    SaveState(witch, !LoadState(witch));
}

void SettingUI::OnClickMusicButton() {
    Toggle("Music");
    SetMusicState();
    world().Use<SettingServices>().SettingClick("music");
}

void SettingUI::OnClickSoundButton() {
    Toggle("Sound");
    SetSoundState();
    world().Use<SettingServices>().SettingClick("sound");
}

void SettingUI::OnClickTopTicButton() {
    Toggle("TipTic");
    SetTopTicState();
}

void SettingUI::OnClickRecommendButton() {
    Toggle("recommend");
    SetRecommendState();
}

void SettingUI::OnCLickTheme() {
    const double now = world().time().realtimeSinceStartup();
    // Only an accepted tap moves the time on. With taps at 10.0, 10.4 and 10.6 seconds the second
    // is dropped, and the third counts because it is 0.6 after the first. The starting value of -1
    // lets the first tap through.
    if (lastClickTime >= 0 && now - lastClickTime <= kThemeTapSeconds) return;
    lastClickTime = now;
    // The switch is not redrawn here; that is left to the themeChange listener.
    if (ResMgr* resources = ResMgr::Instance()) resources->SetUITheme();
}

// Entries ------------------------------------------------------------------------------------

void SettingUI::OpenPage(const std::string& url) const {
    // An empty address is never passed to Open; it ends in the same warning as a page that fails
    // to open.
    if (url.empty() || !world().Use<WebPages>().Open(url))
        Log::Warning("the page ", url, " could not be opened");
}

void SettingUI::OnClickPaint() {
    // The panel closes only when the compliance panel takes its place. When the web page is opened
    // instead, the settings stay up.
    if (world().Use<SettingServices>().ShowCompliancePanel()) {
        Hide();
        return;
    }
    OpenPage(privacyPolicyUrl);
}

void SettingUI::OnClickTermsOfUse() {
    OpenPage(termsOfUseUrl);
}

void SettingUI::OnClickCopyRight() {
    OpenPage(legalNoticeUrl);
}

void SettingUI::OnClickFeedback() {
    Hide();
    world().Use<SettingServices>().ShowContactForm();
    world().Use<SettingServices>().SettingClick("feedback");
}

void SettingUI::ShowAntiWarning() {
    world().Use<SettingServices>().ShowPlayTimeRules();
}

}  // namespace sparvo
