#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"

namespace sparvo {

// Colors as text: the HTML forms #RGB, #RRGGBB, #RGBA and #RRGGBBAA (alpha 1 where the text has
// none), a few color names, and the six upper-case hex digits RRGGBB that every writer writes.
class ColorText {
public:
    // Nothing when the text is not a color.
    static std::optional<Color> ParseHtml(std::string_view text);
    static std::string ToHexRGB(Color color);
    static std::string ToHexRGBA(Color color);
};

}  // namespace sparvo
