// A picked photo as the creation screen decodes it: the header's size first, then SDL_image, and
// what comes out is never larger than asked for.
#include <cstdlib>
#include <span>

#include "FuzzSupport.h"
#include "platform/backend/desktop/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sparvo::fuzz::QuietLog();
    constexpr int kMaxSide = 64;
    const std::span<const uint8_t> bytes(data, size);
    std::string error;
    auto picture = sparvo::PictureDecoder::Decode(bytes, kMaxSide, &error);
    if (!picture) return 0;
    const bool fits = picture->width >= 1 && picture->height >= 1 && picture->width <= kMaxSide &&
                      picture->height <= kMaxSide &&
                      picture->rgba.size() == static_cast<size_t>(picture->width) *
                                                  static_cast<size_t>(picture->height) * 4;
    if (!fits) std::abort();
    return 0;
}
