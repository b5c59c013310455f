#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sparvo {

// Stand-alone LZMA streams (the .lzma layout: 5 bytes of coder properties, the uncompressed
// length as a 64-bit little-endian integer, then the stream), decoded with liblzma.
class Lzma {
public:
    // Larger results are refused rather than filling memory.
    static constexpr uint64_t kMaxDecodedBytes = 256u << 20;

    static std::optional<std::vector<uint8_t>> DecodeAlone(std::span<const uint8_t> bytes,
                                                           std::string* error = nullptr);
};

}  // namespace sparvo
