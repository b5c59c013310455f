/*
 * Starts the dot on its white sprite, then lets the current theme choose between white and black
 * and hands the result to the renderer.
 */
#include "board/SequinDot.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/World.h"
#include "presentation/ThemeSource.h"

namespace sparvo {

void SequinDot::Start() {
    curSprite = white;
    // Without a chosen theme the dot keeps its sprite.
    if (auto theme = world().Use<ThemeSource>().CurrentTheme())
        ThemeJudge(static_cast<int>(*theme));
}

void SequinDot::ThemeJudge(int theme) {
    // Any other theme value leaves curSprite as it was.
    if (theme == static_cast<int>(Theme::White)) curSprite = white;
    if (theme == static_cast<int>(Theme::Black)) curSprite = black;
    if (SpriteRenderer* r = toChangeRenderer.Get()) r->sprite = curSprite;
}

void SequinDot::RemapReferences(const CloneMap& map) {
    map.Remap(toChangeRenderer);
}

}  // namespace sparvo
