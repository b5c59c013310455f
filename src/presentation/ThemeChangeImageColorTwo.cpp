/*
 * Colors an image by theme, using black for anything but White; without a target image it does
 * nothing.
 */
#include "presentation/ThemeChangeImageColorTwo.h"

#include "platform/engine/CloneMap.h"

namespace sparvo {

void ThemeChangeImageColorTwo::OnThemeChange(Theme theme) {
    if (Image* image = toChange.Get()) image->color = theme == Theme::White ? white : black;
}

void ThemeChangeImageColorTwo::RemapReferences(const CloneMap& map) {
    map.Remap(toChange);
}

}  // namespace sparvo
