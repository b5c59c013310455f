#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/ScreenColors.h"

namespace sparvo {

class ThemeChangeImageColorTwo;
class ThemeChangeTextColorTwo;

// Puts a two-colour theme adapter on an element: it takes the colour of the theme shown at once
// and follows every theme change from then on.
class ThemeTint {
public:
    static ThemeChangeImageColorTwo& Follow(Image& image, Color black, Color white);
    static ThemeChangeTextColorTwo& Follow(Text& text, Color black, Color white);
    // The same with a role of the painting screen's colors.
    static ThemeChangeImageColorTwo& Follow(Image& image, Color ScreenColors::*role);
    static ThemeChangeTextColorTwo& Follow(Text& text, Color ScreenColors::*role);
    // The button named `name` under `parent`: its face and the image of its child "Icon".
    static void FollowButton(Transform& parent, const std::string& name, Color ScreenColors::*face,
                             Color ScreenColors::*icon);
};

}  // namespace sparvo
