#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/codec/Bitmap.h"

namespace sparvo {

// PNG and JPEG pictures as the player's photos come: the size is read from the file's header
// first, so a picture too large to hold is refused before it is decoded; what is decoded is
// scaled down (box filter) so that neither side exceeds maxSide.
class PictureDecoder {
public:
    static constexpr size_t kMaxFileBytes = 256u << 20;

    struct Size {
        int width = 0;
        int height = 0;
    };
    // The size a PNG or JPEG header gives; nothing for other bytes.
    static std::optional<Size> ReadSize(std::span<const uint8_t> bytes);
    static std::optional<Bitmap> Decode(std::span<const uint8_t> bytes, int maxSide,
                                        std::string* error = nullptr);
    // The picture scaled down to fit maxSide, its aspect kept (each side at least 1 pixel).
    static Bitmap Fit(const Bitmap& image, int maxSide);
};

}  // namespace sparvo
