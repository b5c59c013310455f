#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Vector2.h"

namespace sparvo {

// Typed reading of JSON text: "null" gives nothing; a list type is read as the value of "data"
// of the object {"data":TEXT}; anything else is read directly. Nothing when it does not parse.
class JsonUtil {
public:
    template <typename T>
    static std::optional<T> fromJson(std::string_view text) {
        try {
            if (text == "null") return std::nullopt;
            if constexpr (IsList<T>::value) {
                std::string wrapped = std::string(kListTemplate);
                wrapped.replace(wrapped.find("{data}"), 6, text);
                return nlohmann::json::parse(wrapped).at("data").get<T>();
            } else {
                return nlohmann::json::parse(text).get<T>();
            }
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }

private:
    static constexpr std::string_view kListTemplate = "{\"data\":{data}}";
    template <typename T>
    struct IsList : std::false_type {};
    template <typename T, typename A>
    struct IsList<std::vector<T, A>> : std::true_type {};
};

// 2-D vectors read as objects with "x" and "y".
inline void from_json(const nlohmann::json& j, Vector2& v) {
    v.x = j.at("x").get<float>();
    v.y = j.at("y").get<float>();
}

}  // namespace sparvo
