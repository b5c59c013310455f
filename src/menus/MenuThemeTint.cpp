/*
 * Connects the menu's widgets to the theme by adding an adapter component to the widget's object
 * and giving it the black and the white value of a role. The widget's present value is also set on
 * the spot from the theme shown, so it looks right before any theme change happens. Reward badges
 * work the same way with sprites in place of colors, and header buttons hand their color pair to
 * the button adapter.
 */
#include "menus/MenuThemeTint.h"

#include "catalog/ResMgr.h"
#include "menus/MenuArt.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ShapePainter.h"
#include "presentation/ThemeChangeButtonColor.h"
#include "presentation/ThemeChangeImageColorTwo.h"
#include "presentation/ThemeChangeTemplateType.h"
#include "presentation/ThemeChangeTextColorFour.h"
#include "presentation/ThemeChangeTextColorTwo.h"

namespace sparvo {

// Black stands in both when there is no resource manager and when the manager has no theme yet.
Theme MenuThemeTint::Shown() {
    const ResMgr* resources = ResMgr::Instance();
    return resources ? resources->CurrentTheme().value_or(Theme::Black) : Theme::Black;
}

// `role` is a pointer to a member of MenuColors, so one argument selects the same field in both
// palettes. Each call adds another adapter, so call it once for an image.
ThemeChangeImageColorTwo& MenuThemeTint::Tint(Image& image, Color MenuColors::*role) {
    auto& adapter = image.gameObject().AddComponent<ThemeChangeImageColorTwo>();
    adapter.toChange = &image;
    adapter.black = MenuColors::For(Theme::Black).*role;
    adapter.white = MenuColors::For(Theme::White).*role;
    image.color = MenuColors::For(Shown()).*role;
    return adapter;
}

ThemeChangeTextColorTwo& MenuThemeTint::Tint(Text& text, Color MenuColors::*role) {
    auto& adapter = text.gameObject().AddComponent<ThemeChangeTextColorTwo>();
    adapter.toChange_Text = &text;
    adapter.black = MenuColors::For(Theme::Black).*role;
    adapter.white = MenuColors::For(Theme::White).*role;
    text.color = MenuColors::For(Shown()).*role;
    return adapter;
}

// The adapter takes four colors, chosen and not chosen for each theme. The label itself starts as
// not chosen, so whoever selects the first tab must still mark it.
ThemeChangeTextColorFour& MenuThemeTint::TabLabel(Text& label) {
    auto& adapter = label.gameObject().AddComponent<ThemeChangeTextColorFour>();
    const MenuColors& black = MenuColors::For(Theme::Black);
    const MenuColors& white = MenuColors::For(Theme::White);
    adapter.toChange_text = &label;
    adapter.heigth_Black = black.textHeigth;
    adapter.heigth_White = white.textHeigth;
    adapter.normal_Black = black.textNormal;
    adapter.normal_White = white.textNormal;
    label.color = MenuColors::For(Shown()).textNormal;
    return adapter;
}

void MenuThemeTint::HeaderButton(Button& button, const char* name) {
    button.gameObject().SetName(name);
    // A button without an image on its own object keeps its look and still gets the color adapter.
    if (Image* face = button.gameObject().GetComponent<Image>()) {
        face->sprite = MenuArt::Pill();
        face->type = Image::Type::Sliced;
    }
    ThemeChangeButtonColor::Follow(button, MenuColors::For(Theme::Black).quiet,
                                   MenuColors::For(Theme::White).quiet);
    Transform& t = button.transform();
    // Only the first child is looked at, so the label has to be child 0 to get the larger font.
    if (Text* label =
            t.childCount() > 0 ? t.GetChild(0)->gameObject().GetComponent<Text>() : nullptr)
        label->fontSize = 40;
}

SpritePtr MenuThemeTint::RewardBadgeSprite(Theme theme) {
    if (theme == Theme::Black) return MenuArt::RewardBadge();
    static SpritePtr kept;
    if (!kept) {
        // The play sign of the black badge, cut from a disc with a darker rim.
        ShapePainter painter(96, 96);
        painter.Paint(ShapePainter::Circle(48, 48, 46), Color::White());
        painter.Paint(ShapePainter::Ring(48, 48, 43, 6), Color(0.7f, 0.7f, 0.7f, 1));
        // This is the same triangle as in the black badge, from x = 32 to a tip at x = 68, with px
        // measured from x = 44. It is cut last so that it goes through both the disc and the rim.
        painter.Cut([](float x, float y) {
            const float px = x - 44, py = y > 48 ? y - 48 : 48 - y;
            const float edge = px * 0.5f + py * 0.866f - 12;
            return edge > -px - 12 ? edge : -px - 12;
        });
        kept = painter.Sprite("MenuRewardBadgeWhite");
    }
    return kept;
}

ThemeChangeTemplateType& MenuThemeTint::RewardBadge(Image& badge) {
    auto& adapter = badge.gameObject().AddComponent<ThemeChangeTemplateType>();
    adapter.toChange = &badge;
    adapter.reward_Black = RewardBadgeSprite(Theme::Black);
    adapter.reward_White = RewardBadgeSprite(Theme::White);
    // Only the reward sprites are supplied; the other pair is left empty on purpose of the badge's
    // single use.
    adapter.iap_Black = adapter.iap_White = nullptr;
    badge.sprite = RewardBadgeSprite(Shown());
    return adapter;
}

}  // namespace sparvo
