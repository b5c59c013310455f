#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sparvo {

// The saved painting order of a picture: the board indexes of its painted sequins, in the order
// painted, as decimal numbers joined by "," ("7,3,12").
class PaintingOrder {
public:
    static std::string Join(const std::vector<int>& order);
    // Nothing when a piece is not a whole number or not an index of a board of `boardSize`.
    static std::optional<std::vector<int>> Parse(std::string_view text, int boardSize);
};

}  // namespace sparvo
