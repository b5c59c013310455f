/*
 * Builds the settings panel, fills in its page addresses and gives the menu's header a button that
 * opens it. Two helpers sit on the panel's own object and share its life: one opens pages in the
 * desktop's browser, the other copies the theme's board colors to the painting screen. The panel
 * is returned as a plain Component, which is the form the screen controller takes.
 */
#include "app/BuildSettings.h"

#include "board/painting/GamingUI.h"
#include "menus/MenuColors.h"
#include "menus/MenuThemeTint.h"
#include "menus/MenuUI.h"
#include "menus/SettingBuilder.h"
#include "menus/SettingUI.h"
#include "menus/WebPages.h"
#include "platform/backend/desktop/Browser.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/SceneUi.h"
#include "presentation/MultiLanguage.h"
#include "presentation/ScreenColors.h"
#include "presentation/ThemeFollower.h"

namespace sparvo {

namespace {

// The settings panel's pages, opened by the desktop's browser while it lives.
class DesktopWebPages : public Behaviour<DesktopWebPages>, public WebPages {
public:
    // SettingUI and others reach the browser through the world's WebPages while this component
    // lives.
    void Awake() override { world().Provide<WebPages>(*this); }
    void OnDestroy() override { world().Withdraw<WebPages>(*this); }
    bool Open(const std::string& url) override { return Browser::OpenUrl(url); }
};

// The painting screen's board color follows the theme: a picture opens over the board color of
// the theme shown.
class BoardThemeColor : public Behaviour<BoardThemeColor, ThemeFollower> {
public:
    void Awake() override { listensFromStart = true; }
    // Applies the theme already shown, since the painting screen would otherwise keep its colors
    // until the next change.
    void Started() override { ApplyShown(); }
    void OnThemeChange(Theme theme) override {
        // Without a painting screen the change is dropped. The new colors are stored in its fields
        // for use when a picture opens.
        if (GamingUI* painting = GamingUI::Instance()) {
            painting->paintingColor = ScreenColors::For(theme).board;
            painting->generalColor = ScreenColors::For(theme).generalView;
        }
    }
};

}  // namespace

Component& BuildSettings(World& world, Transform& canvas, MenuUI& menu) {
    SettingUI& ui = SettingBuilder::Build(world, canvas);
    const Settings* given = world.Provided<Settings>();
    const Settings defaults;
    // Refers either to the world's settings or to the local defaults, so it must not be kept
    // beyond this call. The addresses are copied out below.
    const Settings& settings = given ? *given : defaults;
    ui.privacyPolicyUrl = settings.GetString("privacyPolicyUrl");
    ui.termsOfUseUrl = settings.GetString("userAgreementUrl");
    ui.legalNoticeUrl = settings.GetString("legalNoticeUrl");
    ui.gameObject().AddComponent<DesktopWebPages>();
    ui.gameObject().AddComponent<BoardThemeColor>();
    // The header is found by name. If the menu has none, the panel is still built and returned,
    // without a button to open it.
    if (Transform* header = menu.transform().Find("Header")) {
        // The button sits in the menu and not in the panel, so it holds the panel weakly and
        // ignores clicks once the panel is gone.
        Ref<SettingUI> ref(ui);
        Button& open = scene_ui::TextButton(world, *header, "", {0, 0.5f}, {125, 0}, {210, 96},
                                            MenuColors::For(Theme::Black).quiet, [ref] {
                                                if (SettingUI* s = ref.Get()) s->Show();
                                            });
        MenuThemeTint::HeaderButton(open, "SettingButton");
        // The button is made with an empty caption, and its text comes from this id.
        MultiLanguage::ShowIn(open.gameObject(), "ID_SETTINGS");
    }
    return ui;
}

}  // namespace sparvo
