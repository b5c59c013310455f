#pragma once

#include <filesystem>
#include <string>

#include "catalog/ItemData.h"

namespace sparvo {

// The template lists of the catalog, and the two files that keep two of them.
class ItemDatabase {
public:
    ItemList specialItems;
    ItemList testItems;
    ItemList recommendItems;
    ItemList miscItems;
    ItemList randomItems;
    ItemList randomItems_has;
    ItemList buildinItems;
    ItemList newItems;

    // buildinItems to ".db"; false, with the reason, when the file could not be replaced (the
    // old one is then kept whole).
    bool Save(const std::filesystem::path& path, std::string* error = nullptr) const;
    // randomItems_has to "randomItems_has.txt".
    bool Save_1(const std::filesystem::path& path, std::string* error = nullptr) const;
    // Replaces buildinItems with the file's records; false (and buildinItems untouched) when the
    // file cannot be read.
    bool Load(const std::filesystem::path& path, std::string* error = nullptr);
    bool Load_1(const std::filesystem::path& path, std::string* error = nullptr);

private:
    static bool SaveList(const ItemList& list, const std::filesystem::path& path,
                         std::string* error);
    static bool LoadList(ItemList& list, const std::filesystem::path& path, std::string* error);
};

}  // namespace sparvo
