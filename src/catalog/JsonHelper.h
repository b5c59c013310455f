#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalog/ItemData.h"

namespace sparvo {

// A list of records as the text {"Items":[…]}, each record with its ten fields in order.
class JsonHelper {
public:
    static std::string ToJson(const ItemList& list, bool prettyPrint = false);
    // Nothing, and why, when the text is not such a list.
    static std::optional<ItemList> FromJson(std::string_view text, std::string* error = nullptr);
};

}  // namespace sparvo
