/*
 * Decodes a stand-alone LZMA stream held in memory. The header's declared length is checked first,
 * then liblzma fills a fixed chunk again and again, and each filled part is appended to the
 * result. The size limit is tested again during decoding, because the length may be undeclared.
 */
#include "platform/codec/Lzma.h"

#include <lzma.h>

namespace sparvo {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

const char* Describe(lzma_ret ret) {
    switch (ret) {
        case LZMA_FORMAT_ERROR:
            return "not an LZMA stream";
        case LZMA_OPTIONS_ERROR:
            return "unsupported LZMA properties";
        case LZMA_DATA_ERROR:
            return "the LZMA data is damaged";
        case LZMA_BUF_ERROR:
            return "the LZMA stream is cut short";
        case LZMA_MEM_ERROR:
        case LZMA_MEMLIMIT_ERROR:
            return "the LZMA stream needs too much memory";
        default:
            return "LZMA decoding failed";
    }
}

}  // namespace

std::optional<std::vector<uint8_t>> Lzma::DecodeAlone(std::span<const uint8_t> bytes,
                                                      std::string* error) {
    constexpr size_t kHeader = 13;
    if (bytes.size() < kHeader) {
        SetError(error, "too short for an LZMA header");
        return std::nullopt;
    }
    uint64_t declared = 0;
    // Bytes 5 to 12 hold the length, lowest byte first; all ones means that it is unknown.
    for (int i = 0; i < 8; ++i) declared |= uint64_t{bytes[5 + static_cast<size_t>(i)]} << (8 * i);
    if (declared != UINT64_MAX && declared > kMaxDecodedBytes) {
        SetError(error, "the LZMA stream declares more than 256 MiB");
        return std::nullopt;
    }

    lzma_stream stream = LZMA_STREAM_INIT;
    // This limit is on the decoder's own working memory, apart from the limit on the output.
    if (lzma_alone_decoder(&stream, 256u << 20) != LZMA_OK) {
        SetError(error, "the LZMA decoder could not start");
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    out.reserve(declared != UINT64_MAX ? static_cast<size_t>(declared) : bytes.size() * 4);
    stream.next_in = bytes.data();
    stream.avail_in = bytes.size();
    uint8_t chunk[64 * 1024];
    lzma_ret ret = LZMA_OK;
    while (ret == LZMA_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        // LZMA_FINISH says no input will follow, so a truncated stream ends in an error.
        ret = lzma_code(&stream, stream.avail_in == 0 ? LZMA_FINISH : LZMA_RUN);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // Tested after each chunk, so the output passes the limit by at most 64 KiB.
        if (out.size() > kMaxDecodedBytes) {
            lzma_end(&stream);
            SetError(error, "the LZMA stream decodes to more than 256 MiB");
            return std::nullopt;
        }
    }
    lzma_end(&stream);
    // Only LZMA_STREAM_END means a complete stream; partial output is dropped.
    if (ret != LZMA_STREAM_END) {
        SetError(error, Describe(ret));
        return std::nullopt;
    }
    return out;
}

}  // namespace sparvo
