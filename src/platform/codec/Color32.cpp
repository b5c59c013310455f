#include "platform/codec/Color32.h"

#include <cmath>

#include "platform/engine/Mathf.h"

namespace sparvo {

namespace {
uint8_t ToByte(float channel) {
    // std::nearbyint rounds halves to even under the default rounding mode.
    return static_cast<uint8_t>(std::nearbyint(Mathf::Clamp01(channel) * 255.0f));
}
}  // namespace

Color32 Color32::From(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

bool SameColor(Color a, Color b) {
    const Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

}  // namespace sparvo
