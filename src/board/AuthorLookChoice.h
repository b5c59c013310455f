#pragma once

#include <optional>

namespace sparvo {

// The sequin look chosen on the authors' look selector.
class AuthorLookChoice {
public:
    virtual ~AuthorLookChoice() = default;

    virtual std::optional<int> AuthorLook() const { return std::nullopt; }
};

}  // namespace sparvo
