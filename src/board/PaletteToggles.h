#pragma once

#include <optional>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace sparvo {

class CanvasGroup;

// The palette toggles of the painting screen, as a sequin of a color sees its own.
class PaletteToggles {
public:
    // Where a color's toggle is on the board plane and the canvas group that blinks when a sequin
    // leaves it.
    struct PaletteToggle {
        Vector3 worldPosition;
        CanvasGroup* group = nullptr;
    };

    virtual ~PaletteToggles() = default;

    virtual std::optional<PaletteToggle> Find(Color /*color*/) const { return std::nullopt; }
};

}  // namespace sparvo
