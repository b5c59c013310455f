#pragma once

#include <optional>

namespace sparvo {

// The sequin look the player chose on the look switcher.
class LookSwitcherChoice {
public:
    virtual ~LookSwitcherChoice() = default;

    virtual std::optional<int> SwitcherLook() const { return std::nullopt; }
};

}  // namespace sparvo
