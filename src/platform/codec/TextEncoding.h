#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace sparvo {

class TextEncoding {
public:
    // UTF-16 little-endian to UTF-8; a leading byte-order mark is dropped, a lone surrogate or a
    // trailing odd byte becomes U+FFFD.
    static std::string Utf16LeToUtf8(std::span<const uint8_t> bytes);
};

}  // namespace sparvo
