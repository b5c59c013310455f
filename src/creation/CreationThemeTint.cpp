/*
 * Resolves a color role, which is a pointer to a member of CreationColors, against the black and
 * the white palette and hands both colors to a theme adapter. Images and texts share one adapter
 * and buttons have their own, so a role must name a field that holds a color for both themes.
 */
#include "creation/CreationThemeTint.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "presentation/ThemeChangeButtonColor.h"
#include "presentation/ThemeFollower.h"
#include "presentation/ThemeTint.h"

namespace sparvo {

namespace {

Color In(Theme theme, CreationThemeTint::Role role) {
    return CreationColors::For(theme).*role;
}

}  // namespace

void CreationThemeTint::Tint(Image& image, Role role) {
    ThemeTint::Follow(image, In(Theme::Black, role), In(Theme::White, role));
}

void CreationThemeTint::Tint(Text& text, Role role) {
    ThemeTint::Follow(text, In(Theme::Black, role), In(Theme::White, role));
}

void CreationThemeTint::Tint(Button& button, Role face, Role label) {
    ThemeChangeButtonColor::Follow(button, In(Theme::Black, face), In(Theme::White, face));
    Transform& t = button.transform();
    // A button with no child, or whose first child has no Text, gets its face tinted and nothing
    // else.
    if (Text* words =
            t.childCount() > 0 ? t.GetChild(0)->gameObject().GetComponent<Text>() : nullptr)
        Tint(*words, label);
}

const CreationColors& CreationThemeTint::Shown(World& world) {
    return CreationColors::For(ThemeFollower::Shown(world));
}

}  // namespace sparvo
