/*
 * Picks a sprite by theme and passes it to the renderer, if there is one; curSprite is updated
 * either way.
 */
#include "presentation/ThemeChangeSpriteRender.h"

#include "platform/engine/CloneMap.h"

namespace sparvo {

void ThemeChangeSpriteRender::OnThemeChange(Theme theme) {
    curSprite = theme == Theme::White ? white : black;
    if (SpriteRenderer* renderer = toChangeRenderer.Get()) renderer->sprite = curSprite;
}

void ThemeChangeSpriteRender::RemapReferences(const CloneMap& map) {
    map.Remap(toChangeRenderer);
}

}  // namespace sparvo
