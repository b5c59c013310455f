#pragma once

#include <string>
#include <string_view>

namespace sparvo {

// Facts about the device the game runs on.
struct DeviceInfo {
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 420;

    // The system language as the game names it: "English", "ChineseSimplified",
    // "ChineseTraditional", "Chinese", "Japanese", ... or "Unknown".
    static std::string SystemLanguage(std::string_view overrideName = {});
    // The language of a locale name such as "zh_CN.UTF-8" or "en_US".
    static std::string LanguageOfLocale(std::string_view locale);
    // Physical memory in megabytes.
    static int SystemMemoryMB();
};

}  // namespace sparvo
