#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sparvo {

// Breaks Chinese text into lines the way Chinese typesetting does: a line may break between any
// two characters, but never before closing punctuation ("。", "》", "，", ...) nor after opening
// punctuation ("《", "“", ...); runs of Latin letters and digits stay whole words.
class LineBreaks {
public:
    // The pixel width of a piece of text.
    using Measure = std::function<int(std::string_view)>;

    // True when the text holds a character of the CJK ranges, whose lines need these rules.
    static bool NeedsChineseRules(std::string_view utf8);

    // The text with a line break inserted wherever the next piece would pass `width`; the
    // line breaks it already has are kept. A piece wider than `width` alone gets a line of its own.
    static std::string Wrap(std::string_view utf8, int width, const Measure& measure);
};

}  // namespace sparvo
