#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sparvo {

// A picture of 8-bit RGBA pixels, rows top to bottom, no padding.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    size_t PixelIndex(int x, int y) const {
        return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
};

}  // namespace sparvo
