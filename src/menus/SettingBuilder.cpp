/*
 * Builds the settings panel in code: a dimmed full panel, a box on it, and a single column of rows
 * placed from top to bottom. Build creates the SettingUI component first, because the tap handlers
 * of the rows are bound to it, then stores in it the objects its methods later switch and animate.
 * The helpers above Build make one row or one text each. The builder gives the switches no on or
 * off look; that comes from SettingUI, which reads the stored states.
 */
#include "menus/SettingBuilder.h"

#include <string>

#include "menus/MenuArt.h"
#include "menus/MenuColors.h"
#include "menus/MenuThemeTint.h"
#include "menus/MenuWidgets.h"
#include "menus/SettingUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneUi.h"
#include "platform/ui/Text.h"
#include "presentation/MultiLanguage.h"
#include "presentation/ThemeChangeTextColorTwo.h"

namespace sparvo {

namespace {

using menu_widgets::Placed;

using menu_widgets::Role;

constexpr float kBoxWidth = 900;
constexpr float kRowHeight = 118;
constexpr float kBoxHeight = 1420;
constexpr float kTop = 580;  // the first row's centre above the box's centre

// Slicing is set only when there is a sprite to slice. The role is a pointer to a MenuColors
// member, so one call names the same colour in every theme.
Image& Tinted(GameObject& object, SpritePtr sprite, Role role) {
    Image& image = object.AddComponent<Image>();
    image.sprite = std::move(sprite);
    if (image.sprite) image.type = Image::Type::Sliced;
    MenuThemeTint::Tint(image, role);
    return image;
}

// A text of the panel in its theme colour: dark on the white theme, light on the black one.
Text& Words(World& world, Transform& parent, const std::string& id, int size, Vector2 position,
            Vector2 box, Role role = &MenuColors::text) {
    // The label is created empty because MultiLanguage fills it from the id.
    Text& text = scene_ui::Label(world, parent, "", size, {0.5f, 0.5f}, position, box);
    MultiLanguage::Show(text, id);
    auto& adapter = text.gameObject().AddComponent<ThemeChangeTextColorTwo>();
    adapter.toChange_Text = &text;
    // The same role is read from both palettes, so the adapter holds a matching pair of colours.
    // The text itself starts with the black theme's colour.
    adapter.black = MenuColors::For(Theme::Black).*role;
    adapter.white = MenuColors::For(Theme::White).*role;
    text.color = adapter.black;
    return text;
}

Button& RowButton(World& world, Transform& box, const std::string& name, float y,
                  std::function<void()> onClick) {
    // A row is 820 wide and 104 high. Rows are set 118 apart, which leaves a gap of 14 between
    // neighbours.
    GameObject& row =
        Placed(world, name, box, {0.5f, 0.5f}, {0, y}, {kBoxWidth - 80, kRowHeight - 14});
    Tinted(row, MenuArt::Pill(), &MenuColors::background);
    Button& button = row.AddComponent<Button>();
    button.onClick.AddListener(std::move(onClick));
    return button;
}

// A switch row: its label at the left, the switch at the right with its on and off knobs.
SettingUI::Switch SwitchRow(World& world, Transform& box, const std::string& name,
                            const std::string& id, float y, std::function<void()> onClick) {
    // The whole row is the button, so a tap on the label or on the switch counts alike. The switch
    // images turn raycasts off to leave the tap to the row.
    Button& row = RowButton(world, box, name, y, std::move(onClick));
    Transform& face = row.transform();
    Words(world, face, id, 44, {-150, 0}, {480, 90}).alignment = Text::Anchor::MiddleLeft;
    GameObject& holder = Placed(world, name + "Switch", face, {1, 0.5f}, {-110, 0}, {150, 76});
    SettingUI::Switch result{.holder = &holder, .background = &holder.AddComponent<Image>()};
    result.background->type = Image::Type::Sliced;
    result.background->raycastTarget = false;
    // The order matters: the knob at +37 is made first and becomes child 0, the one at -37 becomes
    // child 1. SettingUI::ApplySwitch shows child 0 for on and child 1 for off, purely by index.
    // Until it runs, neither knob has been switched off.
    for (float x : {37.0f, -37.0f}) {
        GameObject& knob =
            Placed(world, x > 0 ? "On" : "Off", holder.transform(), {0.5f, 0.5f}, {x, 0}, {62, 62});
        Image& image = knob.AddComponent<Image>();
        image.sprite = MenuArt::Pill();
        image.type = Image::Type::Sliced;
        image.raycastTarget = false;
    }
    return result;
}

template <typename Method>
std::function<void()> On(SettingUI& ui, Method method) {
    // The handler keeps a Ref instead of a plain pointer and looks the panel up at each tap, so a
    // tap after the panel is gone does nothing.
    Ref<SettingUI> ref(ui);
    return [ref, method] {
        if (SettingUI* s = ref.Get()) (s->*method)();
    };
}

}  // namespace

SettingUI& SettingBuilder::Build(World& world, Transform& canvas) {
    GameObject& panel = scene_ui::Panel(world, "SettingUI", canvas, {});
    Image& dim = *panel.GetComponent<Image>();
    MenuThemeTint::Tint(dim, &MenuColors::dim);
    SettingUI& ui = panel.AddComponent<SettingUI>();
    ui.settingCanvas = panel.GetComponent<CanvasGroup>();

    GameObject& box =
        Placed(world, "bg", panel.transform(), {0.5f, 0.5f}, {0, 0}, {kBoxWidth, kBoxHeight});
    Tinted(box, MenuArt::PopUpBox(), &MenuColors::popUp);
    box.AddComponent<Button>();  // taps on the box stay on it
    ui.bg = &box.transform();
    Transform& t = box.transform();
    Words(world, t, "ID_SETTINGS", 60, {0, kBoxHeight / 2 - 80}, {800, 100});
    GameObject& close = Placed(world, "close_Btn", t, {1, 1}, {-70, -70}, {76, 76});
    Tinted(close, MenuArt::Close(), &MenuColors::textNormal);
    close.AddComponent<Button>().onClick.AddListener(On(ui, &SettingUI::Hide));
    ui.close_Btn = &close;

    // y is the centre of the current row and each later row lowers it by 118 before use. Music
    // lies at 580 - 118 = 462, the theme row at -10 and the last entry at -600, whose lower edge
    // of -652 is still inside the box's -710. Another row, or a larger row height, needs a taller
    // box.
    float y = kTop - kRowHeight;
    ui.music = SwitchRow(world, t, "Music", "ID_MUSIC", y, On(ui, &SettingUI::OnClickMusicButton));
    ui.sound = SwitchRow(world, t, "Sound", "ID_SOUND", y -= kRowHeight,
                         On(ui, &SettingUI::OnClickSoundButton));
    ui.topTic = SwitchRow(world, t, "TopTic", "ID_TOP_TIP", y -= kRowHeight,
                          On(ui, &SettingUI::OnClickTopTicButton));
    ui.recommend = SwitchRow(world, t, "Recommend", "ID_RECOMMEND", y -= kRowHeight,
                             On(ui, &SettingUI::OnClickRecommendButton));
    // These refer to the same images as the switches above, so they must be set after the rows are
    // built.
    ui.MusicSwitch_BG = ui.music.background;
    ui.SoundSwitch_BG = ui.sound.background;
    ui.topTicSwitch_BG = ui.topTic.background;
    ui.recommendSwitch_BG = ui.recommend.background;

    ui.theme = SwitchRow(world, t, "Theme", "ID_THEME_WHITE", y -= kRowHeight,
                         On(ui, &SettingUI::OnCLickTheme));

    struct Entry {
        const char* name;
        const char* id;
        void (SettingUI::*click)();
    };
    // The order here is the order on screen. Each entry pairs a row with a SettingUI method
    // without arguments, as On calls it.
    const Entry entries[] = {
        {"CompliancePanel", "ID_PRIVACY", &SettingUI::OnClickPaint},
        {"TermsOfUse", "ID_TERMS", &SettingUI::OnClickTermsOfUse},
        {"CopyRight", "ID_LEGAL", &SettingUI::OnClickCopyRight},
        {"ContactPanel", "ID_CONTACT", &SettingUI::OnClickFeedback},
        {"anti_warning", "ID_PLAY_RULES", &SettingUI::ShowAntiWarning},
    };
    for (const Entry& entry : entries) {
        Button& row = RowButton(world, t, entry.name, y -= kRowHeight, On(ui, entry.click));
        Words(world, row.transform(), entry.id, 42, {-150, 0}, {480, 90}).alignment =
            Text::Anchor::MiddleLeft;
        Words(world, row.transform(), "ID_OPEN", 44, {360, 0}, {60, 90}, &MenuColors::textNormal);
        // The comparison goes through std::string because comparing two char pointers would
        // compare addresses, not letters.
        if (std::string(entry.name) == "anti_warning") ui.anti_warning = &row.gameObject();
    }
    // All four sprites are the same pill, so on and off differ by the background's colour and the
    // visible knob.
    ui.on_Black = ui.on_White = ui.off_Black = ui.off_White = MenuArt::Pill();
    ScreenBase::HideGroup(ui.settingCanvas.Get());
    return ui;
}

}  // namespace sparvo
