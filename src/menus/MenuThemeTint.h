#pragma once

#include "menus/MenuColors.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sparvo {

class ThemeChangeImageColorTwo;
class ThemeChangeTemplateType;
class ThemeChangeTextColorFour;
class ThemeChangeTextColorTwo;

// Puts the theme adapters on the menu's elements: each element takes the color of its role in
// the theme shown at once and follows every theme change from then on.
class MenuThemeTint {
public:
    // The theme the resource manager shows, Black without one.
    static Theme Shown();
    // Tints `image` or `text` with `role`.
    static ThemeChangeImageColorTwo& Tint(Image& image, Color MenuColors::*role);
    static ThemeChangeTextColorTwo& Tint(Text& text, Color MenuColors::*role);
    // A tab's label: its chosen or not-chosen colour follows the theme.
    static ThemeChangeTextColorFour& TabLabel(Text& label);
    // A button of the menu's header: a quiet pill with its label, named `name`.
    static void HeaderButton(Button& button, const char* name);
    // A reward badge of a template cell: its sprite follows the theme.
    static ThemeChangeTemplateType& RewardBadge(Image& badge);

    // The reward badge drawn for either theme (the white one with a rim that holds it apart from
    // a light card).
    static SpritePtr RewardBadgeSprite(Theme theme);
};

}  // namespace sparvo
