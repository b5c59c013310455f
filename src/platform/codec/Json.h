#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace sparvo {

// JSON values: Json for lookups, OrderedJson where document order must be kept or written.
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

class JsonText {
public:
    // Nothing, and a message saying where, when the text is not JSON.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<OrderedJson> ParseOrdered(std::string_view text,
                                                   std::string* error = nullptr);
    // Compact text, no whitespace between tokens; invalid UTF-8 is replaced, never thrown.
    static std::string Write(const Json& value);
    static std::string Write(const OrderedJson& value);
};

}  // namespace sparvo
