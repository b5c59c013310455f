#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/codec/Bitmap.h"

namespace sparvo {

// PNG files of 8-bit RGBA pictures (libpng). Any PNG decodes; it comes out as RGBA.
class Png {
public:
    static std::optional<std::vector<uint8_t>> Encode(const Bitmap& image,
                                                      std::string* error = nullptr);
    static std::optional<Bitmap> Decode(std::span<const uint8_t> bytes,
                                        std::string* error = nullptr);
};

}  // namespace sparvo
