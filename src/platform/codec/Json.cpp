#include "platform/codec/Json.h"

namespace sparvo {

namespace {
template <typename J>
std::optional<J> ParseAs(std::string_view text, std::string* error) {
    try {
        return J::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}
}  // namespace

std::optional<Json> JsonText::Parse(std::string_view text, std::string* error) {
    return ParseAs<Json>(text, error);
}

std::optional<OrderedJson> JsonText::ParseOrdered(std::string_view text, std::string* error) {
    return ParseAs<OrderedJson>(text, error);
}

std::string JsonText::Write(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string JsonText::Write(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace sparvo
