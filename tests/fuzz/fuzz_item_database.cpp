// The two catalog files the player's data folder keeps (".db" and "randomItems_has.txt").
#include <cstdlib>

#include "FuzzSupport.h"
#include "catalog/ItemDatabase.h"

namespace {

sparvo::ItemList Kept() {
    auto item = std::make_shared<sparvo::ItemData>();
    item->picName = "kept";
    return {item};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sparvo::fuzz::QuietLog();
    const auto file = sparvo::fuzz::ScratchFolder::Write(".db", data, size);
    sparvo::ItemDatabase db;
    db.buildinItems = Kept();
    db.randomItems_has = Kept();
    std::string error;
    // A file that cannot be read leaves the list as it was.
    if (!db.Load(file, &error) &&
        (db.buildinItems.size() != 1 || db.buildinItems[0]->picName != "kept"))
        std::abort();
    if (!db.Load_1(file, &error) &&
        (db.randomItems_has.size() != 1 || db.randomItems_has[0]->picName != "kept"))
        std::abort();
    return 0;
}
