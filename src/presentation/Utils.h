#pragma once

#include <string>
#include <string_view>

namespace sparvo {

// Screen-shape and language tests for layout code.
class Utils {
public:
    // A tablet-like screen: width / height at least 0.6.
    static bool IsPad(float width, float height) { return height > 0 && width / height >= 0.6f; }
    // A tall phone: width / height under 0.5.
    static bool IsNarrowScreen(float width, float height) {
        return height > 0 && width / height < 0.5f;
    }
    // A system language name that names Chinese ("Chinese", "ChineseSimplified", ...).
    static bool IsChinese(std::string_view systemLanguage) {
        return systemLanguage.find("Chinese") != std::string_view::npos;
    }
    // `text` with its first "{0}" replaced by `value`.
    static std::string Fill(std::string text, std::string_view value) {
        if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
        return text;
    }
};

}  // namespace sparvo
