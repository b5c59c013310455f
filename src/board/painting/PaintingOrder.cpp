#include "board/painting/PaintingOrder.h"

#include <algorithm>
#include <charconv>

namespace sparvo {

std::string PaintingOrder::Join(const std::vector<int>& order) {
    std::string text;
    text.reserve(order.size() * 5);
    char digits[16];
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0) text.push_back(',');
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, order[i]);
        text.append(digits, end);
    }
    return text;
}

std::optional<std::vector<int>> PaintingOrder::Parse(std::string_view text, int boardSize) {
    std::vector<int> order;
    std::vector<bool> seen(static_cast<size_t>(std::max(boardSize, 0)), false);
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view piece = text.substr(start, comma - start);
        int index = -1;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), index);
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size() || index < 0 ||
            index >= boardSize)
            return std::nullopt;
        if (!seen[static_cast<size_t>(index)]) order.push_back(index);
        seen[static_cast<size_t>(index)] = true;
        start = comma + 1;
    }
    return order;
}

}  // namespace sparvo
