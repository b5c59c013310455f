#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "creation/CreationItemData.h"

namespace sparvo {

// The stored creation list, {"name":"template","templates":[{"name":"3","index":3,"hasImport":1,
// "paintingCount":120}, ...]}, and the built-in default creation's one object. Numbers may come
// as numbers or numeric texts. An entry whose name cannot name files, or a repeated name, is
// dropped with a warning, so that no name read here leads out of the data folder.
class CreationListDocument {
public:
    // Nothing for a text that is not such a document; an empty list when "templates" is missing.
    static std::optional<std::vector<CreationItemData>> Read(std::string_view text);
    static std::string Write(const std::vector<CreationItemData>& list);
    static std::optional<CreationItemData> ReadItem(std::string_view text);
};

}  // namespace sparvo
