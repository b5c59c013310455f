/*
 * A small RGBA value type for colour arithmetic at compile time or run time. The operators treat
 * alpha like the other channels and nothing clamps, so White() + White() has alpha 2.
 */
#pragma once

namespace sparvo {

// An RGBA color with float channels, nominally in [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Runs past either end as well: channels 0.2 and 0.6 give 0.4 at t 0.5 and 0.8 at t 1.5.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
};

}  // namespace sparvo
