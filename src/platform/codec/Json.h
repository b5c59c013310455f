#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sparvo {

// JSON values: Json for lookups, OrderedJson where document order must be kept or written.
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

class JsonText {
public:
    // Arrays and objects nested deeper than this are refused before they are built: no document
    // comes near it, and it bounds the recursion of writing or copying what was read.
    static constexpr size_t kMaxDepth = 64;
    // Told each object key as the parse meets it, with its depth (1 for the top object's keys).
    using KeyVisitor = std::function<void(size_t depth, const std::string& key)>;
    // Offered each text that is an object member, with its depth and key and the object it would
    // go into; true when it took the text, which then stays out of the value built.
    using TextTaker = std::function<bool(size_t depth, const std::string& key, std::string& text,
                                         const Json& object)>;

    // Nothing, and a message saying where, when the text is not JSON or nests too deep.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr,
                                     const KeyVisitor& onKey = nullptr,
                                     const TextTaker& take = nullptr);
    static std::optional<OrderedJson> ParseOrdered(std::string_view text,
                                                   std::string* error = nullptr);
    // Compact text, no whitespace between tokens; invalid UTF-8 is replaced, never thrown.
    static std::string Write(const Json& value);
    static std::string Write(const OrderedJson& value);
};

}  // namespace sparvo
