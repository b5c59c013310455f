#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/codec/Json.h"
#include "platform/engine/Vector2.h"

namespace sparvo {

// Typed reading of JSON text: "null" gives nothing; a list type is read as the value of "data"
// of the object {"data":TEXT}; anything else is read directly. Nothing when it does not parse (or
// nests deeper than JsonText allows), or when a number read as an integer lies outside that
// integer's range.
class JsonUtil {
public:
    template <typename T>
    static std::optional<T> fromJson(std::string_view text) {
        try {
            if (text == "null") return std::nullopt;
            if constexpr (IsList<T>::value) {
                std::string wrapped = std::string(kListTemplate);
                wrapped.replace(wrapped.find("{data}"), 6, text);
                auto json = JsonText::Parse(wrapped);
                return json ? Read<T>(json->at("data")) : std::nullopt;
            } else {
                auto json = JsonText::Parse(text);
                return json ? Read<T>(*json) : std::nullopt;
            }
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }

private:
    static constexpr std::string_view kListTemplate = "{\"data\":{data}}";

    // The integer type that a T is or holds in its lists, or void (a bool or a char is none).
    template <typename T>
    struct IntegerOf {
        static constexpr bool kInteger =
            std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;
        using type = std::conditional_t<kInteger, T, void>;
    };
    template <typename T, typename A>
    struct IntegerOf<std::vector<T, A>> : IntegerOf<T> {};

    template <typename T>
    static std::optional<T> Read(const nlohmann::json& value) {
        using Integer = typename IntegerOf<T>::type;
        if constexpr (!std::is_void_v<Integer>) {
            if (!NumbersFit<Integer>(value)) return std::nullopt;
        }
        return value.get<T>();
    }

    // Whether every number in the value is within an I's range once truncated: converting a
    // fraction that is not is undefined, and a whole number would wrap.
    template <typename I>
    static bool NumbersFit(const nlohmann::json& value) {
        const double below = static_cast<double>(std::numeric_limits<I>::min()) - 1;
        const double above = static_cast<double>(std::numeric_limits<I>::max()) + 1;
        std::vector<const nlohmann::json*> pending = {&value};
        while (!pending.empty()) {
            const nlohmann::json& v = *pending.back();
            pending.pop_back();
            if (v.is_number_float()) {
                const double d = v.get<double>();
                if (!(d > below && d < above)) return false;
            } else if (v.is_number_unsigned()) {
                if (!std::in_range<I>(v.get<uint64_t>())) return false;
            } else if (v.is_number_integer()) {
                if (!std::in_range<I>(v.get<int64_t>())) return false;
            } else if (v.is_structured()) {
                for (const nlohmann::json& child : v) pending.push_back(&child);
            }
        }
        return true;
    }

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
