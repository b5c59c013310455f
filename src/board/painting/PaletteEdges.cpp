#include "board/painting/PaletteEdges.h"

#include <algorithm>

#include "platform/engine/CloneMap.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace sparvo {

namespace {
// How much of the row beyond an edge brings its fade in fully, in canvas units.
constexpr float kFullFade = 60;
// A fade in full still lets a swatch cut by the edge be seen.
constexpr float kFullAlpha = 0.85f;
}  // namespace

void PaletteEdges::LateUpdate() {
    const ScrollRect* rect = scroller.Get();
    const RectTransform* content = rect ? rect->content.Get() : nullptr;
    if (!content) return;
    const float range = rect->ScrollRange().x;
    const float scrolled = -content->anchoredPosition.x;
    Show(left.Get(), range > 0 ? scrolled - margin : 0);
    Show(right.Get(), range > 0 ? range - scrolled - margin : 0);
}

void PaletteEdges::Show(Image* fade, float hidden) {
    if (fade) fade->color.a = kFullAlpha * std::clamp(hidden / kFullFade, 0.0f, 1.0f);
}

void PaletteEdges::RemapReferences(const CloneMap& map) {
    map.Remap(scroller);
    map.Remap(left);
    map.Remap(right);
}

}  // namespace sparvo
