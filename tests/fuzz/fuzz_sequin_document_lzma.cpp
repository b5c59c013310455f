// The compressed sequin picture document: an LZMA stream of UTF-16 text, decoded and read as the
// painting screen reads it.
#include "FuzzSupport.h"
#include "board/SequinDocument.h"
#include "platform/codec/Lzma.h"
#include "platform/codec/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sparvo::fuzz::QuietLog();
    std::string error;
    auto decoded = sparvo::Lzma::DecodeAlone({data, size}, &error);
    if (!decoded) return 0;
    const std::string text = sparvo::TextEncoding::Utf16LeToUtf8(*decoded);
    sparvo::SequinDocument::Read(text, sparvo::SequinDocumentReader::PaintingScreen, &error);
    return 0;
}
