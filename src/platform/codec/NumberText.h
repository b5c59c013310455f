#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sparvo {

// Numbers as text, always with "." as the decimal separator whatever the locale.
class NumberText {
public:
    // 7 significant digits, or 9 when 7 do not read back to the same 32-bit value.
    static std::string Float(float value);
    // Exactly four digits after the point: 0.125 -> "0.1250", -1.25 -> "-1.2500".
    static std::string Fixed4(float value);
    // The whole text must be a number within the type's range; nothing otherwise. Infinities and
    // NaN are no numbers here.
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<int> ParseInt(std::string_view text);
};

}  // namespace sparvo
