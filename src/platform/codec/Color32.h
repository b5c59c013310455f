#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/engine/Color.h"

namespace sparvo {

// A color of 8 bits per channel, used wherever a color is a key.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr bool operator==(const Color32&) const = default;
    constexpr uint32_t Packed() const {
        return (uint32_t{r} << 24) | (uint32_t{g} << 16) | (uint32_t{b} << 8) | uint32_t{a};
    }

    // Each channel clamped to [0, 1], times 255, rounded to the nearest integer, halves to even.
    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// Two colors are the same when the squared length of their difference is below 1e-10.
bool SameColor(Color a, Color b);

}  // namespace sparvo

template <>
struct std::hash<sparvo::Color32> {
    size_t operator()(const sparvo::Color32& c) const noexcept {
        return std::hash<uint32_t>{}(c.Packed());
    }
};
