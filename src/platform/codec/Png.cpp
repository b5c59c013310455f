/*
 * Encodes and decodes PNG in memory through libpng's simplified API, where one png_image carries
 * the size, format, state and error message through the calls. Encode asks for the needed size,
 * then writes. Decode reads the header, checks the dimensions, and only then allocates and reads
 * the pixels.
 */
#include "platform/codec/Png.h"

#include <png.h>

#include <cstring>

namespace sparvo {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The largest picture accepted from outside: 16384 pixels a side.
constexpr png_uint_32 kMaxSide = 16384;

}  // namespace

std::optional<std::vector<uint8_t>> Png::Encode(const Bitmap& image, std::string* error) {
    // libpng is given a bare pointer and reads width * height * 4 bytes from it, so the buffer
    // must match exactly.
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        SetError(error, "the picture to encode has no pixels or the wrong number of them");
        return std::nullopt;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no output memory this call only computes the size.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
        SetError(error, std::string("PNG encoding failed: ") + png.message);
        return std::nullopt;
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
        SetError(error, std::string("PNG encoding failed: ") + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    // The second call leaves the number of bytes written in size.
    out.resize(size);
    return out;
}

std::optional<Bitmap> Png::Decode(std::span<const uint8_t> bytes, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        SetError(error, std::string("not a readable PNG: ") + png.message);
        return std::nullopt;
    }
    // Checked before the pixel buffer is allocated; the largest accepted picture still takes 1
    // GiB.
    if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
        png_image_free(&png);
        SetError(error, "the PNG is empty or larger than 16384 pixels a side");
        return std::nullopt;
    }
    // Set after the header is read, which fills in the file's own format; PNG_IMAGE_SIZE depends
    // on it.
    png.format = PNG_FORMAT_RGBA;
    Bitmap image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        SetError(error, std::string("the PNG is damaged: ") + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace sparvo
