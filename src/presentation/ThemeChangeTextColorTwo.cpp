/*
 * Colors a text by theme, using black for anything but White; without a target text it does
 * nothing.
 */
#include "presentation/ThemeChangeTextColorTwo.h"

#include "platform/engine/CloneMap.h"

namespace sparvo {

void ThemeChangeTextColorTwo::OnThemeChange(Theme theme) {
    if (Text* text = toChange_Text.Get()) text->color = theme == Theme::White ? white : black;
}

void ThemeChangeTextColorTwo::RemapReferences(const CloneMap& map) {
    map.Remap(toChange_Text);
}

}  // namespace sparvo
