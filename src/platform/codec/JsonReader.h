#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/codec/Json.h"

namespace sparvo {

// Reading documents that come from outside: each helper stops the read with an Unusable that
// names the place ("Special.Item[3]: the key \"index\" is missing"), and Guard turns that into
// an error text and no result, so that a reader never hands back half of what it read.
class JsonReader {
public:
    struct Unusable {
        std::string message;
    };

    [[noreturn]] static void Fail(std::string message) { throw Unusable{std::move(message)}; }
    // A string as it is; anything else as its JSON text.
    static std::string TextOf(const Json& value) {
        return value.is_string() ? value.get<std::string>() : value.dump();
    }
    // A finite number within a float's range, or a text holding one.
    static float Number(const Json& value, const std::string& where);
    // A whole number within int32_t's range, or a text holding one.
    static int32_t WholeNumber(const Json& value, const std::string& where);
    static const Json& Required(const Json& object, const char* key, const std::string& where);

    template <typename F>
    static auto Guard(std::string* error, F&& read) -> decltype(std::optional(read())) {
        try {
            return read();
        } catch (const Unusable& e) {
            if (error) *error = e.message;
        } catch (const nlohmann::json::exception& e) {
            if (error) *error = e.what();
        }
        return std::nullopt;
    }
};

}  // namespace sparvo
