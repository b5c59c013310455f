/*
 * Gives an image, a text or a named button two colours, one per theme, and lets an adapter
 * component swap them later. The overloads taking a ScreenColors role look the role up for both
 * themes and pass on to the two-colour overloads, which add the adapter to the element's own
 * object and paint the element straight away. FollowButton joins these for a button's face and
 * icon.
 */
#include "presentation/ThemeTint.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "presentation/ThemeChangeButtonColor.h"
#include "presentation/ThemeChangeImageColorTwo.h"
#include "presentation/ThemeChangeTextColorTwo.h"
#include "presentation/ThemeFollower.h"

namespace sparvo {

ThemeChangeImageColorTwo& ThemeTint::Follow(Image& image, Color black, Color white) {
    auto& adapter = image.gameObject().AddComponent<ThemeChangeImageColorTwo>();
    adapter.toChange = &image;
    adapter.black = black;
    adapter.white = white;
    // Painted here as well, so the element has the right colour before the adapter first acts.
    // Without a kept theme Shown gives Black, hence `black`.
    image.color = ThemeFollower::Shown(image.world()) == Theme::White ? white : black;
    return adapter;
}

ThemeChangeTextColorTwo& ThemeTint::Follow(Text& text, Color black, Color white) {
    auto& adapter = text.gameObject().AddComponent<ThemeChangeTextColorTwo>();
    adapter.toChange_Text = &text;
    adapter.black = black;
    adapter.white = white;
    text.color = ThemeFollower::Shown(text.world()) == Theme::White ? white : black;
    return adapter;
}

ThemeChangeImageColorTwo& ThemeTint::Follow(Image& image, Color ScreenColors::*role) {
    // `role` points to a member, so one role picks the same field out of both palettes.
    return Follow(image, ScreenColors::For(Theme::Black).*role,
                  ScreenColors::For(Theme::White).*role);
}

ThemeChangeTextColorTwo& ThemeTint::Follow(Text& text, Color ScreenColors::*role) {
    return Follow(text, ScreenColors::For(Theme::Black).*role,
                  ScreenColors::For(Theme::White).*role);
}

void ThemeTint::FollowButton(Transform& parent, const std::string& name, Color ScreenColors::*face,
                             Color ScreenColors::*icon) {
    Transform* button = parent.Find(name);
    // A missing button is skipped quietly. Below, a button without a Selectable still gets its
    // icon followed.
    if (!button) return;
    if (Selectable* selectable = button->gameObject().GetComponent<Selectable>())
        ThemeChangeButtonColor::Follow(*selectable, ScreenColors::For(Theme::Black).*face,
                                       ScreenColors::For(Theme::White).*face);
    Transform* iconObject = button->Find("Icon");
    Image* iconImage = iconObject ? iconObject->gameObject().GetComponent<Image>() : nullptr;
    if (iconImage) Follow(*iconImage, icon);
}

}  // namespace sparvo
