/*
 * Turns color text into Color values and back. ParseHtml takes text without a leading '#' as a
 * name, lower-cases it and looks it up in kNamed; after a '#' it reads hex digits into four byte
 * channels and divides them by 255. The two writers go the other way through Color32::From, so
 * out-of-range channels are clamped and rounded before they are printed.
 */
#include "platform/codec/ColorText.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <utility>

#include "platform/codec/Color32.h"

namespace sparvo {

namespace {

// The -1 lets ParseHtml refuse a bad digit before it enters the arithmetic.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names are stored in lower case because ParseHtml compares them with lower-cased input.
constexpr std::array<std::pair<std::string_view, Color>, 14> kNamed = {{
    {"red", {1, 0, 0}},
    {"cyan", {0, 1, 1}},
    {"blue", {0, 0, 1}},
    {"darkblue", {0, 0, 160 / 255.0f}},
    {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f}},
    {"purple", {128 / 255.0f, 0, 128 / 255.0f}},
    {"yellow", {1, 1, 0}},
    {"lime", {0, 1, 0}},
    {"fuchsia", {1, 0, 1}},
    {"white", {1, 1, 1}},
    {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f}},
    {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f}},
    {"black", {0, 0, 0}},
    {"orange", {1, 165 / 255.0f, 0}},
}};

}  // namespace

std::optional<Color> ColorText::ParseHtml(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower;
        for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& [name, color] : kNamed) {
            if (name == lower) return color;
        }
        return std::nullopt;
    }
    const std::string_view hex = text.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    // Alpha starts at 255, so 3 or 6 digits leave the color opaque.
    std::array<int, 4> channels{0, 0, 0, 255};
    const bool shortForm = hex.size() <= 4;
    const size_t count = shortForm ? hex.size() : hex.size() / 2;
    for (size_t i = 0; i < count; ++i) {
        if (shortForm) {
            int d = HexDigit(hex[i]);
            if (d < 0) return std::nullopt;
            // Times 17 repeats the digit: A is 10, giving 170, which is AA.
            channels[i] = d * 17;
        } else {
            int hi = HexDigit(hex[2 * i]);
            int lo = HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i] = hi * 16 + lo;
        }
    }
    auto unit = [&channels](size_t i) { return static_cast<float>(channels[i]) / 255.0f; };
    return Color(unit(0), unit(1), unit(2), unit(3));
}

std::string ColorText::ToHexRGB(Color color) {
    const Color32 c = Color32::From(color);
    // Six digits and the terminating zero take 7 bytes.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", c.r, c.g, c.b);
    return buffer;
}

std::string ColorText::ToHexRGBA(Color color) {
    const Color32 c = Color32::From(color);
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buffer;
}

}  // namespace sparvo
