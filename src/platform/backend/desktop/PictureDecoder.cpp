/*
 * Turns the bytes of a PNG or JPEG file into an RGBA bitmap no larger than the caller wants.
 * Decode first reads the size with a small header parser of its own and refuses unsuitable
 * pictures, then lets SDL_image decode the bytes, copies the pixels out of SDL's surface and
 * passes them through Fit. Nothing is kept between calls. Failures in Decode return nothing and go
 * through Fail, which fills in the reason if the caller asked for one.
 */
#include "platform/backend/desktop/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/host/PhotoGallery.h"

namespace sparvo {

namespace {

// The caller must have checked that four bytes exist at this offset. Each byte is widened before
// the shift, as a high byte shifted by 24 would not fit an int. The bytes 00 00 02 80 give 640.
uint32_t BigEndian32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | static_cast<uint32_t>(bytes[at + 3]);
}

int BigEndian16(std::span<const uint8_t> bytes, size_t at) {
    return bytes[at] << 8 | bytes[at + 1];
}

std::optional<PictureDecoder::Size> PngSize(std::span<const uint8_t> bytes) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the signature (8), the chunk's length and type (4 each), and the width and
    // height (4 each), so all reads below stay in range.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0) return std::nullopt;
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    const uint32_t width = BigEndian32(bytes, 16);
    const uint32_t height = BigEndian32(bytes, 20);
    // Larger values would not fit the int fields of Size.
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
    return PictureDecoder::Size{static_cast<int>(width), static_cast<int>(height)};
}

// The frame header (SOF0 to SOF15 but DHT, JPG and DAC) gives the size; markers before it are
// skipped by their lengths.
std::optional<PictureDecoder::Size> JpegSize(std::span<const uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    size_t at = 2;
    // Here at stands on a marker's 0xFF; four bytes are needed for the marker and its length.
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const uint8_t marker = bytes[at + 1];
        // Extra 0xFF bytes may pad the space before a marker; step over them one at a time.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const size_t length = static_cast<size_t>(BigEndian16(bytes, at + 2));
        // The length counts its own two bytes, so a smaller value cannot be valid.
        if (length < 2) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // From the marker on come 2 bytes of marker, 2 of length, 1 of sample precision, 2 of
            // height and 2 of width: nine in all, with height before width.
            if (at + 9 > bytes.size()) return std::nullopt;
            return PictureDecoder::Size{BigEndian16(bytes, at + 7), BigEndian16(bytes, at + 5)};
        }
        // A segment at offset 2 with length 16 puts the next marker at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<Bitmap> Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<PictureDecoder::Size> PictureDecoder::ReadSize(std::span<const uint8_t> bytes) {
    if (auto png = PngSize(bytes)) return png;
    return JpegSize(bytes);
}

Bitmap PictureDecoder::Fit(const Bitmap& image, int maxSide) {
    const int longest = std::max(image.width, image.height);
    // A maxSide of zero or less means no limit, and a small picture is never enlarged.
    if (maxSide <= 0 || longest <= maxSide) return image;
    const double scale = static_cast<double>(maxSide) / longest;
    Bitmap out;
    // 4000 x 3000 with maxSide 1000 has scale 0.25 and becomes 1000 x 750. A 4000 x 2 strip would
    // get height 0, which is raised to 1.
    out.width = std::max(1, static_cast<int>(image.width * scale));
    out.height = std::max(1, static_cast<int>(image.height * scale));
    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
    for (int y = 0; y < out.height; ++y) {
        // Rows y0 up to but not including y1 feed this output row. Five rows shrunk to two split
        // into 0-1 and 2-4, with no gap or overlap; columns work the same way.
        const int y0 = y * image.height / out.height;
        const int y1 = std::max(y0 + 1, (y + 1) * image.height / out.height);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = x * image.width / out.width;
            const int x1 = std::max(x0 + 1, (x + 1) * image.width / out.width);
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (size_t c = 0; c < 4; ++c)
                        sum[c] += image.rgba[image.PixelIndex(sx, sy) + c];
            const uint64_t count = static_cast<uint64_t>((x1 - x0) * (y1 - y0));
            // Each channel, alpha included, is averaged on its own, and the division rounds down.
            for (size_t c = 0; c < 4; ++c)
                out.rgba[out.PixelIndex(x, y) + c] = static_cast<uint8_t>(sum[c] / count);
        }
    }
    return out;
}

std::optional<Bitmap> PictureDecoder::Decode(std::span<const uint8_t> bytes, int maxSide,
                                             std::string* error) {
    if (bytes.empty()) return Fail(error, "the file is empty");
    // This limit also keeps the byte count within the int that SDL_RWFromConstMem takes.
    if (bytes.size() > kMaxFileBytes) return Fail(error, "the file is too large");
    const std::optional<Size> size = ReadSize(bytes);
    if (!size) return Fail(error, "the file is not a PNG or JPEG picture");
    if (size->width <= 0 || size->height <= 0) return Fail(error, "the picture has no pixels");
    // The header's size is tested before SDL_image allocates any pixels. The product is taken in
    // long long, where two int sides cannot overflow.
    if (size->width > PhotoGallery::kMaxSide || size->height > PhotoGallery::kMaxSide ||
        static_cast<long long>(size->width) * size->height > PhotoGallery::kMaxDecodedPixels)
        return Fail(error, "the picture is too large (" + std::to_string(size->width) + " x " +
                               std::to_string(size->height) + ")");
    // SDL reads straight from the caller's bytes without copying them, so they must outlive the
    // decoding.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to IMG_Load_RW, which closes it on failure too.
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) return Fail(error, std::string("the picture cannot be read: ") + IMG_GetError());
    // RGBA32 means the bytes lie in the order R, G, B, A on any processor, as Bitmap's rgba
    // expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return Fail(error, "the picture cannot be converted");
    Bitmap image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    // Copied row by row because a surface's pitch may be wider than its pixels, while the bitmap's
    // rows are packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + row * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) +
                        static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y),
                    row);
    SDL_FreeSurface(rgba);
    if (image.empty()) return Fail(error, "the picture has no pixels");
    return Fit(image, maxSide);
}

}  // namespace sparvo
