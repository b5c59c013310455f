#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sparvo {

// The saved painting order of a picture: the board indexes of its painted sequins, in the order
// painted, as decimal numbers joined by "," ("7,3,12"). A repeated index counts once.
class PaintingOrder {
public:
    // The order read as far as it fits a board of `boardSize`, and whether all of it did.
    struct Reading {
        std::vector<int> order;
        bool whole = true;
        size_t stoppedAt = 0;  // where the first piece that does not fit starts, when not whole
    };

    static std::string Join(const std::vector<int>& order);
    // Extends a joined order by one index: Join(order) then Append(text, i) is Join(order + i).
    static void Append(std::string& text, int index);
    // Nothing when a piece is not a whole number or not an index of a board of `boardSize`.
    static std::optional<std::vector<int>> Parse(std::string_view text, int boardSize);
    // The pieces up to the first one that is not an index of the board.
    static Reading ReadPrefix(std::string_view text, int boardSize);
};

}  // namespace sparvo
