#pragma once

#include <optional>

#include "platform/engine/Event.h"
#include "presentation/Theme.h"

namespace sparvo {

// The theme the player chose, where the game keeps one, and the event that announces each theme
// to show from then on.
class ThemeSource {
public:
    virtual ~ThemeSource() = default;

    virtual std::optional<Theme> CurrentTheme() const { return std::nullopt; }
    // Null when the source never changes its theme.
    virtual Event<Theme>* ThemeChanges() { return nullptr; }
    // Switches to the other theme and keeps it (a theme button).
    virtual void SwitchTheme() {}
};

}  // namespace sparvo
