/*
 * Converts numbers to and from text with std::to_chars and std::from_chars, which ignore the
 * locale. The three public parsers share one template that trims, parses and demands that the
 * whole text was used. Float also calls it to check that its shorter form reads back unchanged.
 */
#include "platform/codec/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace sparvo {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

template <typename T>
std::optional<T> Parse(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts a minus sign but no plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leftover characters refuse the text: "12px" stops at "p".
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;  // "inf", "nan" and their spellings
    }
    return value;
}

}  // namespace

std::string NumberText::Float(float value) {
    if (!std::isfinite(value))
        return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    char buffer[32];
    // 16777216 becomes "1.677722e+07" at 7 digits, which reads back as 16777220, so 9 digits are
    // used; 9 identify any finite float.
    for (int precision : {7, 9}) {
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::general, precision);
        std::string text(buffer, end);
        if (precision == 9 || Parse<float>(text) == value) return text;
    }
    return {};
}

std::string NumberText::Fixed4(float value) {
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    std::string text(buffer, end);
    // For example, -0.00004 is first written as "-0.0000".
    if (text == "-0.0000") text = "0.0000";  // no minus sign on a value that rounds to zero
    return text;
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    return Parse<float>(text);
}
std::optional<double> NumberText::ParseDouble(std::string_view text) {
    return Parse<double>(text);
}
std::optional<int> NumberText::ParseInt(std::string_view text) {
    return Parse<int>(text);
}

}  // namespace sparvo
