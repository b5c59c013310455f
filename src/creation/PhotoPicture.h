#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "board/SequinDocument.h"
#include "platform/codec/Bitmap.h"

namespace sparvo {

// A photo becomes a paintable picture: its colors quantized in CIELAB (k-means), colors that
// look alike merged, one sequin at each point of the sampler's staggered grid that the photo
// covers, the whole laid out 4.4 board units across its longer side.
class PhotoPicture {
public:
    static constexpr int kLeastSequins = 500;
    static constexpr int kMostSequins = 5000;
    static constexpr int kLeastColors = 5;
    static constexpr int kMostColors = 24;
    // Past these a picture is refused before it is decoded.
    static constexpr int kLargestSide = 16384;
    static constexpr int64_t kMostPixels = 40'000'000;

    // The pixels of a PNG or JPEG file (a large JPEG is decoded at a fraction of its size);
    // nothing, with a reason a player can read, for anything else, an empty picture or one past
    // the limits above.
    static std::optional<Bitmap> Decode(std::span<const uint8_t> bytes,
                                        std::string* error = nullptr);

    // The picture document of a decoded photo with about `sequins` sequins (500 to 5,000) of at
    // most `colors` colors (5 to 24); fully transparent parts get no sequins. Nothing, with the
    // reason, for pixels that do not match the size, counts out of range or a photo with no
    // opaque pixel.
    static std::optional<SequinDocument> MakeDocument(const Bitmap& photo, int sequins, int colors,
                                                      std::string* error = nullptr);
    // The same as the document's text, as the picture files hold it.
    static std::optional<std::string> Make(const Bitmap& photo, int sequins, int colors,
                                           std::string* error = nullptr);
};

}  // namespace sparvo
