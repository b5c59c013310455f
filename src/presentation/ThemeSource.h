#pragma once

#include <optional>

#include "presentation/Theme.h"

namespace sparvo {

// The theme the player chose, where the game keeps one.
class ThemeSource {
public:
    virtual ~ThemeSource() = default;

    virtual std::optional<Theme> CurrentTheme() const { return std::nullopt; }
};

}  // namespace sparvo
