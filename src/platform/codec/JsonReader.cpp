/*
 * Reads numbers and required members out of parsed JSON, accepting a number given as text through
 * NumberText. Failures leave through Fail, which throws, so the code after each check can rely on
 * having a value.
 */
#include "platform/codec/JsonReader.h"

#include <cmath>
#include <utility>

#include "platform/codec/NumberText.h"

namespace sparvo {

float JsonReader::Number(const Json& value, const std::string& where) {
    std::optional<float> number;
    if (value.is_number()) {
        number = value.get<float>();
    } else if (value.is_string()) {
        number = NumberText::ParseFloat(value.get<std::string>());
    }
    if (!number) Fail(where + ": \"" + TextOf(value) + "\" is not a number");
    // ParseFloat already refuses non-finite texts, so this catches JSON numbers such as 1e39.
    if (!std::isfinite(*number)) Fail(where + ": " + TextOf(value) + " is beyond a float's range");
    return *number;
}

int32_t JsonReader::WholeNumber(const Json& value, const std::string& where) {
    std::optional<int32_t> number;
    // This test comes first because is_number_integer is also true for unsigned values.
    if (value.is_number_unsigned()) {
        if (const auto n = value.get<uint64_t>(); std::in_range<int32_t>(n))
            number = static_cast<int32_t>(n);
    } else if (value.is_number_integer()) {
        if (const auto n = value.get<int64_t>(); std::in_range<int32_t>(n))
            number = static_cast<int32_t>(n);
    } else if (value.is_string()) {
        number = NumberText::ParseInt(value.get<std::string>());
    }
    if (!number) {
        Fail(where + ": \"" + TextOf(value) +
             "\" is not a whole number from -2147483648 to 2147483647");
    }
    return *number;
}

// The reference points into object, which must outlive it.
const Json& JsonReader::Required(const Json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) Fail(where + ": the key \"" + key + "\" is missing");
    return *it;
}

}  // namespace sparvo
