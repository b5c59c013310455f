#include "platform/codec/JsonReader.h"

#include "platform/codec/NumberText.h"

namespace sparvo {

float JsonReader::Number(const Json& value, const std::string& where) {
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) {
        if (auto f = NumberText::ParseFloat(value.get<std::string>())) return *f;
    }
    Fail(where + ": \"" + TextOf(value) + "\" is not a number");
}

int32_t JsonReader::WholeNumber(const Json& value, const std::string& where) {
    if (value.is_number_integer()) return value.get<int32_t>();
    if (value.is_string()) {
        if (auto n = NumberText::ParseInt(value.get<std::string>())) return *n;
    }
    Fail(where + ": \"" + TextOf(value) + "\" is not a whole number");
}

const Json& JsonReader::Required(const Json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) Fail(where + ": the key \"" + key + "\" is missing");
    return *it;
}

}  // namespace sparvo
