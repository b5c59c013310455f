/*
 * Turns a painting order into comma-joined text and back. Append does the writing, both for Join
 * and for callers that extend a text by one index, while ReadPrefix does the reading and Parse
 * accepts its result only when it is whole. An empty, malformed or out-of-range piece ends the
 * reading, but the indexes before it are still returned.
 */
#include "board/painting/PaintingOrder.h"

#include <charconv>
#include <unordered_set>

namespace sparvo {

namespace {

// The board index a piece names, or -1.
int IndexOf(std::string_view piece, int boardSize) {
    int index = -1;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), index);
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size() || index < 0 ||
        index >= boardSize)
        return -1;
    return index;
}

}  // namespace

std::string PaintingOrder::Join(const std::vector<int>& order) {
    std::string text;
    text.reserve(order.size() * 5);
    for (int index : order) Append(text, index);
    return text;
}

void PaintingOrder::Append(std::string& text, int index) {
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, index);
    if (!text.empty()) text.push_back(',');
    text.append(digits, end);
}

std::optional<std::vector<int>> PaintingOrder::Parse(std::string_view text, int boardSize) {
    Reading reading = ReadPrefix(text, boardSize);
    if (!reading.whole) return std::nullopt;
    return std::move(reading.order);
}

PaintingOrder::Reading PaintingOrder::ReadPrefix(std::string_view text, int boardSize) {
    Reading reading;
    std::unordered_set<int> seen;  // as many as the text names, whatever the board's size
    size_t start = 0;
    // The loop still runs when start equals the size, so a trailing comma leaves an empty piece:
    // "7,3," gives 7 and 3 with stoppedAt 4. Empty text is one empty piece, hence not whole.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const int index = IndexOf(text.substr(start, comma - start), boardSize);
        if (index < 0) {
            reading.whole = false;
            reading.stoppedAt = start;
            return reading;
        }
        if (seen.insert(index).second) reading.order.push_back(index);
        start = comma + 1;
    }
    return reading;
}

}  // namespace sparvo
