#pragma once

#include <functional>
#include <optional>

#include "catalog/Theme.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace sparvo {

class CanvasGroup;

// What a sequin asks of the screens and services around the board. Each link is empty until the
// component that answers it exists; an empty link means that component is missing, and the step
// that needs it is skipped.
struct BoardLinks {
    // The look of the look switcher, when there is one.
    std::function<std::optional<int>()> switcherLook;
    // The look of the authors' look selector, when there is one.
    std::function<std::optional<int>()> authorLook;
    // The resource manager's theme.
    std::function<std::optional<Theme>()> theme;

    // The palette toggle of a color on the painting screen: where it is on the board plane and
    // the canvas group that blinks when a sequin leaves it.
    struct PaletteToggle {
        Vector3 worldPosition;
        CanvasGroup* group = nullptr;
    };
    std::function<std::optional<PaletteToggle>(Color)> paletteToggle;

    static BoardLinks& Current();
    // The look in force: the switcher's, else the author selector's.
    std::optional<int> LookInForce() const;
};

}  // namespace sparvo
