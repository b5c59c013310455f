/*
 * Walks the bytes two at a time as UTF-16 units, joins surrogate pairs into one code point and
 * appends each as one to four UTF-8 bytes. Malformed input never stops the conversion; it leaves
 * replacement characters in the output.
 */
#include "platform/codec/TextEncoding.h"

namespace sparvo {

namespace {

// Callers pass no surrogates, so the three-byte branch needs no check for them.
void Append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

constexpr uint32_t kReplacement = 0xFFFD;

}  // namespace

std::string TextEncoding::Utf16LeToUtf8(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() / 2);
    size_t i = 0;
    auto unit = [&](size_t at) { return static_cast<uint32_t>(bytes[at] | (bytes[at + 1] << 8)); };
    if (bytes.size() >= 2 && unit(0) == 0xFEFF) i = 2;
    for (; i + 1 < bytes.size(); i += 2) {
        uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 3 < bytes.size()) {
                uint32_t low = unit(i + 2);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                    Append(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                    // Skips the low surrogate; the loop's own step skips the high one.
                    i += 2;
                    continue;
                }
            }
            // The unit after a lone high surrogate is not consumed and is decoded in its turn.
            Append(out, kReplacement);
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            Append(out, kReplacement);
        } else {
            Append(out, u);
        }
    }
    if (bytes.size() % 2 == 1) Append(out, kReplacement);
    return out;
}

}  // namespace sparvo
