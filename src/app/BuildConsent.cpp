/*
 * Builds the scene that asks for consent and sets up what its panel needs. The text table comes
 * first, because the labels are looked up as they are made, and the stored theme comes next,
 * because the background is picked from it. The UserChoose component is added to an inactive
 * panel, receives its addresses, next scene and dialog, and starts when the panel is switched on.
 * Its buttons reach it through weak references. The text table outlives the scene, while the theme
 * source is withdrawn with it.
 */
#include "app/BuildConsent.h"

#include "app/GameScenes.h"
#include "app/LaunchOptions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/host/DeviceInfo.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/SceneUi.h"
#include "platform/ui/Text.h"
#include "presentation/GPLocalizeMgr.h"
#include "presentation/ThemeSource.h"
#include "services/PanelStyle.h"
#include "services/ServiceTexts.h"
#include "services/UserChoose.h"

namespace sparvo {

namespace {

using namespace scene_ui;

const Color kBlackBackground{0.09f, 0.1f, 0.14f, 1};
const Color kWhiteBackground{0.9f, 0.89f, 0.88f, 1};

// A world without Settings is answered from a default-constructed one, so callers need no null
// check and get whatever the defaults hold for the key.
std::string Setting(World& world, const char* key) {
    const Settings* settings = world.Provided<Settings>();
    static const Settings defaults;
    return (settings ? *settings : defaults).GetString(key);
}

// The theme the player keeps, while the consent scene shows it: the resource manager that keeps
// it comes with the loading scene. A first run shows the white theme, as the game does then.
class StoredTheme : public Behaviour<StoredTheme>, public ThemeSource {
public:
    // Provided on waking, so BuildConsentScene can ask for the ThemeSource right after adding this
    // component.
    void Awake() override { world().Provide<ThemeSource>(*this); }
    void OnDestroy() override { world().Withdraw<ThemeSource>(*this); }
    std::optional<Theme> CurrentTheme() const override {
        // A missing key means white. A stored 1 is white as well, and another number, such as 0 or
        // 2, is black.
        if (!PlayerPrefs::HasKey("ThemeType")) return Theme::White;
        return PlayerPrefs::GetInt("ThemeType") == 1 ? Theme::White : Theme::Black;
    }
};

// The table of texts in the player's language, kept for the whole game: the loading scene finds
// it loaded.
void LoadTexts(World& world) {
    // An existing table is kept as it is, so coming back to this scene does not load the language
    // again.
    if (GPLocalizeMgr::Instance()) return;
    LaunchOptions& launch = world.Service<LaunchOptions>();
    // The folder has to be settled here, because it is copied into the table's own field below and
    // read by the load that follows.
    launch.FindResourcesWhenUnset();
    GameObject& object = world.CreateObject("GPLocalizeMgr");
    world.DontDestroyOnLoad(object);
    GPLocalizeMgr& texts = object.AddComponent<GPLocalizeMgr>();
    texts.resourcesFolder = launch.folders.resources;
    texts.LoadLocalizedText(
        GPLocalizeMgr::TableLanguage(DeviceInfo::SystemLanguage(Setting(world, "language"))));
}

// Wraps a member function as a click handler. The handler holds a Ref and not a plain pointer, so
// a click after the choice is destroyed does nothing.
template <typename M>
std::function<void()> Call(UserChoose& choose, M method) {
    Ref<UserChoose> ref(choose);
    return [ref, method] {
        if (UserChoose* c = ref.Get()) (c->*method)();
    };
}

void BuildDialog(World& world, GameObject& panel, UserChoose& choose) {
    const PanelStyle style = PanelStyle::For(world);
    auto text = [&world](const char* id) { return ServiceText(world, id); };
    GameObject& dialog = world.CreateObject("UserChoose", &panel.transform());
    dialog.AddComponent<RectTransform>().Stretch();
    GameObject& card = style.Card(world, dialog.transform(), "Card", {960, 1480});
    Transform& c = card.transform();
    style.Body(world, c, text("ID_CONSENT_TITLE"), 60, {0, 630}, {860, 100});
    Text& summary = style.Body(world, c, text("ID_CONSENT_SUMMARY"), 36, {0, 170}, {860, 760});
    summary.alignment = Text::Anchor::UpperLeft;
    // The two links share a row: their centres are 420 apart and their widths 380, which leaves a
    // gap of 40 between them.
    Button& privacy =
        TextButton(world, c, text("ID_CONSENT_PRIVACY"), {0.5f, 0.5f}, {-210, -320}, {380, 90},
                   style.box, Call(choose, &UserChoose::OnClickPrivacyPolicyButton));
    Button& terms =
        TextButton(world, c, text("ID_CONSENT_TERMS"), {0.5f, 0.5f}, {210, -320}, {380, 90},
                   style.box, Call(choose, &UserChoose::OnClickServiceAgreementButton));
    for (Button* link : {&privacy, &terms}) {
        if (Text* label = link->gameObject().GetComponentInChildren<Text>(true)) {
            label->fontSize = 40;
            label->color = style.link;
        }
    }
    style.MainButton(world, c, text("ID_CONSENT_AGREE"), {0, -470}, {700, 140},
                     Call(choose, &UserChoose::OnClickAgree));
    style.QuietButton(world, c, text("ID_CONSENT_REFUSE"), {0, -630}, {700, 120},
                      Call(choose, &UserChoose::OnClickRefuse));
    // The dialog is handed over hidden, and UserChoose holds it from here on.
    dialog.SetActive(false);
    choose.userChoose = &dialog;
}

}  // namespace

void BuildConsentScene(World& world) {
    LoadTexts(world);
    GameObject& canvas = CanvasObject(world, "ConsentCanvas");
    canvas.AddComponent<StoredTheme>();
    const bool white = world.Use<ThemeSource>().CurrentTheme() == Theme::White;
    GameObject& panel =
        Panel(world, "Consent", canvas.transform(), white ? kWhiteBackground : kBlackBackground);
    Text& title = Label(world, panel.transform(), ServiceText(world, "ID_GAME_NAME"), 90,
                        {0.5f, 0.5f}, {0, 160}, {1000, 300});
    title.color = PanelStyle::For(world).text;
    const LaunchOptions* launch = world.FindService<LaunchOptions>();
    panel.SetActive(false);  // the choice's fields are set before it starts
    UserChoose& choose = panel.AddComponent<UserChoose>();
    // Without launch options the player is not asked.
    choose.askPlayer = launch && launch->askConsent;
    choose.nextScene = GameScenes::kLoading;
    choose.privacyPolicyUrl = Setting(world, "privacyPolicyUrl");
    choose.userAgreementUrl = Setting(world, "userAgreementUrl");
    BuildDialog(world, panel, choose);
    // Switched on last, after BuildDialog has set the dialog, so the choice starts with all the
    // fields given here.
    panel.SetActive(true);
}

}  // namespace sparvo
