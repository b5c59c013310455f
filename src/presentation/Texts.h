#pragma once

#include <string>

namespace sparvo {

// The game's texts in the player's language, by key ("ID_LOADING_FAIL").
class Texts {
public:
    virtual ~Texts() = default;

    // The text of a key, empty when there is none.
    virtual std::string Localize(const std::string& /*id*/) const { return {}; }
};

}  // namespace sparvo
