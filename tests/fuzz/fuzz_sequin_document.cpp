// The sequin picture document as each of its three readers takes it.
#include "FuzzSupport.h"
#include "board/SequinDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sparvo::fuzz::QuietLog();
    const std::string_view text = sparvo::fuzz::AsText(data, size);
    for (auto reader :
         {sparvo::SequinDocumentReader::PaintingScreen, sparvo::SequinDocumentReader::Editor,
          sparvo::SequinDocumentReader::Creation}) {
        std::string error;
        auto document = sparvo::SequinDocument::Read(text, reader, &error);
        if (document) document->SizeFor(sparvo::Color::Black());
    }
    return 0;
}
