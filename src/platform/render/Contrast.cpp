/*
 * Chooses black or white ink by comparing the luminance ratio each makes with the background.
 */
#include "platform/render/Contrast.h"

#include <algorithm>
#include <cmath>

namespace sparvo {

namespace {

float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float RelativeLuminance(Color color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(Color a, Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The larger luminance goes on top, so the order of the arguments does not matter: white with
    // black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color ContrastInk(Color background) {
    const Color dark = Color::Black(), light = Color::White();
    return ContrastRatio(background, dark) >= ContrastRatio(background, light) ? dark : light;
}

}  // namespace sparvo
