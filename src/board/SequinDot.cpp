#include "board/SequinDot.h"

#include "board/BoardLinks.h"
#include "platform/engine/CloneMap.h"

namespace sparvo {

void SequinDot::Start() {
    curSprite = white;
    const BoardLinks& links = BoardLinks::Current();
    if (!links.theme) return;  // no resource manager: the dot keeps its sprite
    if (auto theme = links.theme()) ThemeJudge(static_cast<int>(*theme));
}

void SequinDot::ThemeJudge(int theme) {
    if (theme == static_cast<int>(Theme::White)) curSprite = white;
    if (theme == static_cast<int>(Theme::Black)) curSprite = black;
    if (SpriteRenderer* r = toChangeRenderer.Get()) r->sprite = curSprite;
}

void SequinDot::RemapReferences(const CloneMap& map) {
    map.Remap(toChangeRenderer);
}

}  // namespace sparvo
