// The works list as the works tab reads it from the preference store, and its stored form read
// back after writing.
#include <cstdlib>

#include "FuzzSupport.h"
#include "menus/WorksUI.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

bool SameList(const sparvo::ItemList& a, const sparvo::ItemList& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!(*a[i] == *b[i])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sparvo::fuzz::QuietLog();
    const std::string_view text = sparvo::fuzz::AsText(data, size);
    sparvo::PlayerPrefs::SetString(sparvo::WorksUI::kKey, text);
    static sparvo::WorksUI works;
    works.LoadColoringTemplate();
    works.FindWork("a");

    std::string error;
    auto items = sparvo::WorksUI::ReadListText(text, &error);
    if (!items) return 0;
    auto again = sparvo::WorksUI::ReadListText(sparvo::WorksUI::ListText(*items), &error);
    if (!again || !SameList(*items, *again)) std::abort();
    return 0;
}
