/*
 * Recolors a text through ThemeSwap, starting from its current color, so code that sets another
 * color also changes what the next switch does.
 */
#include "presentation/ThemeChangeTextColorFour.h"

#include "platform/engine/CloneMap.h"
#include "presentation/ThemeSwap.h"

namespace sparvo {

void ThemeChangeTextColorFour::OnThemeChange(Theme theme) {
    Text* text = toChange_text.Get();
    if (!text) return;
    const ThemeSwap<Color> swap{heigth_Black, heigth_White, normal_Black, normal_White};
    text->color = swap.Swapped(text->color, theme);
}

void ThemeChangeTextColorFour::RemapReferences(const CloneMap& map) {
    map.Remap(toChange_text);
}

}  // namespace sparvo
