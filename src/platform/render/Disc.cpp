/*
 * Paints the disc pixel by pixel from the distance r of each pixel's center to the middle, where 1
 * is the rim.
 */
#include "platform/render/Disc.h"

#include <algorithm>
#include <cmath>

namespace sparvo {

Bitmap MakeDisc(int size, float rimShade) {
    Bitmap image{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 255)};
    const float n = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // One pixel is 2 / n of r, so this is the distance to the rim in pixels: half a pixel
            // inside gives alpha 127.
            const float edge = std::clamp((1 - r) * n / 2, 0.0f, 1.0f);
            const auto shade =
                static_cast<uint8_t>((1 - rimShade * std::clamp(r * r, 0.0f, 1.0f)) * 255);
            const size_t i = image.PixelIndex(x, y);
            image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = shade;
            image.rgba[i + 3] = static_cast<uint8_t>(edge * 255);
        }
    }
    return image;
}

}  // namespace sparvo
