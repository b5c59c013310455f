/*
 * Trades the badge's current sprite through ThemeSwap, so whether it shows purchase or reward is
 * read from the image itself.
 */
#include "presentation/ThemeChangeTemplateType.h"

#include "platform/engine/CloneMap.h"
#include "presentation/ThemeSwap.h"

namespace sparvo {

void ThemeChangeTemplateType::ThemeChange(Theme theme) {
    Image* image = toChange.Get();
    if (!image) return;
    const ThemeSwap<SpritePtr> swap{iap_Black, iap_White, reward_Black, reward_White};
    image->sprite = swap.Swapped(image->sprite, theme);
}

void ThemeChangeTemplateType::RemapReferences(const CloneMap& map) {
    map.Remap(toChange);
}

}  // namespace sparvo
