/*
 * Trades the image's current sprite for its themed counterpart through ThemeSwap, so the sprite on
 * show, not a stored state, decides the result.
 */
#include "presentation/ThemeChangeImageFour.h"

#include "platform/engine/CloneMap.h"
#include "presentation/ThemeSwap.h"

namespace sparvo {

void ThemeChangeImageFour::OnThemeChange(Theme theme) {
    Image* image = toChange.Get();
    if (!image) return;
    const ThemeSwap<SpritePtr> swap{heigth_Black, heigth_White, normal_Black, normal_White};
    image->sprite = swap.Swapped(image->sprite, theme);
}

void ThemeChangeImageFour::RemapReferences(const CloneMap& map) {
    map.Remap(toChange);
}

}  // namespace sparvo
