#pragma once

#include "presentation/Theme.h"

namespace sparvo {

// The four-value swap of the theme adapters: an element showing the highlight or the normal value
// of the other theme gets the same value of `theme`; any other value stays. The normal pair is
// tested only when the highlight pair did not match.
template <typename Value>
struct ThemeSwap {
    Value highlightBlack, highlightWhite, normalBlack, normalWhite;

    Value Swapped(const Value& shown, Theme theme) const {
        const bool toWhite = theme == Theme::White;
        const Value& highlightFrom = toWhite ? highlightBlack : highlightWhite;
        const Value& normalFrom = toWhite ? normalBlack : normalWhite;
        if (shown == highlightFrom) return toWhite ? highlightWhite : highlightBlack;
        if (shown == normalFrom) return toWhite ? normalWhite : normalBlack;
        return shown;
    }
};

}  // namespace sparvo
