// The creation list as the creation tab reads it from the preference store: no name it gives can
// name a file outside the data folder, and its stored form reads back the same.
#include <cstdlib>

#include "FuzzSupport.h"
#include "creation/CreationFiles.h"
#include "creation/CreationListDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sparvo::fuzz::QuietLog();
    const std::string_view text = sparvo::fuzz::AsText(data, size);
    sparvo::CreationListDocument::ReadItem(text);
    auto list = sparvo::CreationListDocument::Read(text);
    if (!list) return 0;
    const sparvo::CreationFiles files("/data");
    for (const sparvo::CreationItemData& item : *list) {
        for (const auto& file : {files.Document(item.name), files.Thumbnail(item.name),
                                 files.FormalPhotoOfName(item.name)})
            if (file.parent_path() != "/data") std::abort();
    }
    auto again = sparvo::CreationListDocument::Read(sparvo::CreationListDocument::Write(*list));
    if (!again || *again != *list) std::abort();
    return 0;
}
