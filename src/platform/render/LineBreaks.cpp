/*
 * Wraps UTF-8 text to a pixel width, cutting it only where the punctuation rules allow. Wrap
 * splits the text at its own newlines and hands each line to WrapLine, which fills output lines
 * greedily with the units from Pieces and asks the caller's measure how wide they are. Decode
 * supplies the code points that the break rules and NeedsChineseRules look at.
 */
#include "platform/render/LineBreaks.h"

#include <cstdint>
#include <vector>

namespace sparvo {

namespace {

// The code point starting at `at` and the length of its UTF-8 sequence; a stray byte counts as
// one character of its own.
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 1;
    // A sequence cut off by the end of the text falls back to one byte, which keeps the loop below
    // within the text.
    if (length == 1 || at + length > text.size()) return {lead, 1};
    // The mask leaves the lead byte's payload bits. For E4 B8 AD it is 0x3F >> 2 = 0x0F, and the
    // code grows from 0x4 to 0x138 to 0x4E2D.
    char32_t code = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return {code, length};
}

bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool NeverStartsALine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"。，、．：；！？）》」』】〕〉”’…—～·%,.:;!?)]}>";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool NeverEndsALine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（《「『【〔〈“‘([{<";
    return kOpening.find(c) != std::u32string_view::npos;
}

// Whether a line may break between `before` and `after`.
bool MayBreakBetween(char32_t before, char32_t after) {
    // The refusals come first, so they win even next to a wide character or after a space.
    if (after == U' ' || NeverStartsALine(after) || NeverEndsALine(before)) return false;
    return before == U' ' || IsWide(before) || IsWide(after);
}

// The pieces of a line that stay whole: a wide character with the punctuation bound to it, or a
// word with the spaces after it.
std::vector<std::string_view> Pieces(std::string_view line) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    char32_t before = 0;
    for (std::size_t at = 0; at < line.size();) {
        const auto [code, length] = Decode(line, at);
        // The first test keeps pieces from being empty, and `before` from being used while it is
        // still 0.
        if (at > start && MayBreakBetween(before, code)) {
            pieces.push_back(line.substr(start, at - start));
            start = at;
        }
        before = code;
        at += length;
    }
    if (start < line.size()) pieces.push_back(line.substr(start));
    return pieces;
}

std::string_view TrimmedEnd(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

void WrapLine(std::string_view line, int width, const LineBreaks::Measure& measure,
              std::string& out) {
    std::size_t lineStart = 0, lineEnd = 0;
    for (std::string_view piece : Pieces(line)) {
        // The pieces are views into `line`, so the pointers give their offsets.
        const auto pieceStart = static_cast<std::size_t>(piece.data() - line.data());
        const std::size_t pieceEnd = pieceStart + piece.size();
        // Measured as one run from the line's start, without trailing spaces, so a space after the
        // last word cannot push it over the width.
        const std::string_view candidate = TrimmedEnd(line.substr(lineStart, pieceEnd - lineStart));
        // The first test fails while the line has no piece yet, so an overlong piece is not
        // preceded by an empty line.
        if (lineEnd > lineStart && measure(candidate) > width) {
            out.append(TrimmedEnd(line.substr(lineStart, lineEnd - lineStart)));
            out.push_back('\n');
            lineStart = pieceStart;
        }
        lineEnd = pieceEnd;
    }
    out.append(line.substr(lineStart));
}

}  // namespace

bool LineBreaks::NeedsChineseRules(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [code, length] = Decode(utf8, at);
        if (IsWide(code)) return true;
        at += length;
    }
    return false;
}

std::string LineBreaks::Wrap(std::string_view utf8, int width, const Measure& measure) {
    std::string out;
    out.reserve(utf8.size() + 8);
    for (std::size_t start = 0;;) {
        const std::size_t end = utf8.find('\n', start);
        WrapLine(utf8.substr(start, end == std::string_view::npos ? end : end - start), width,
                 measure, out);
        if (end == std::string_view::npos) break;
        out.push_back('\n');
        start = end + 1;
    }
    return out;
}

}  // namespace sparvo
