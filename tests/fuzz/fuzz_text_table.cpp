// The table of the interface texts, read in both languages and in one no header names.
#include <string_view>

#include "FuzzSupport.h"
#include "presentation/LocalizedTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sparvo::fuzz::QuietLog();
    const std::string_view text = sparvo::fuzz::AsText(data, size);
    for (std::string_view language : {"Chinese", "English", ""}) {
        sparvo::LocalizedTable::Texts texts;
        sparvo::LocalizedTable::Add("MultiLanguage", text, language, texts);
    }
    return 0;
}
