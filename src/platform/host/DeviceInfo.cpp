/*
 * Finds the system language and the memory size. The language comes from an override or from the
 * locale variables of the environment, whose value is cut into language and region and then looked
 * up.
 */
#include "platform/host/DeviceInfo.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace sparvo {

namespace {

// Chinese is absent because its name depends on the region too.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kLanguages = {{
    {"en", "English"},    {"ja", "Japanese"},  {"ko", "Korean"},  {"fr", "French"},
    {"de", "German"},     {"es", "Spanish"},   {"it", "Italian"}, {"pt", "Portuguese"},
    {"ru", "Russian"},    {"ar", "Arabic"},    {"nl", "Dutch"},   {"sv", "Swedish"},
    {"pl", "Polish"},     {"tr", "Turkish"},   {"th", "Thai"},    {"vi", "Vietnamese"},
    {"id", "Indonesian"}, {"uk", "Ukrainian"}, {"cs", "Czech"},   {"el", "Greek"},
}};

std::string Lower(std::string_view s) {
    std::string out;
    // The cast matters: tolower is undefined for negative char values.
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string DeviceInfo::LanguageOfLocale(std::string_view locale) {
    // Encoding and modifier are cut first: "zh_CN.UTF-8" becomes "zh_cn", then language "zh" and
    // region "cn".
    const std::string name = Lower(locale.substr(0, locale.find_first_of(".@")));
    const std::string language = name.substr(0, name.find_first_of("_-"));
    if (language == "zh") {
        const std::string region = name.size() > 3 ? name.substr(3) : "";
        // The prefix test also takes a script followed by a region, as in "zh-Hans-CN". A bare
        // "zh" has an empty region and falls through to "Chinese".
        if (region == "cn" || region == "sg" || region == "hans" || region.starts_with("hans"))
            return "ChineseSimplified";
        if (region == "tw" || region == "hk" || region == "mo" || region.starts_with("hant"))
            return "ChineseTraditional";
        return "Chinese";
    }
    for (const auto& [code, languageName] : kLanguages) {
        if (code == language) return std::string(languageName);
    }
    return "Unknown";
}

std::string DeviceInfo::SystemLanguage(std::string_view overrideName) {
    if (!overrideName.empty()) return std::string(overrideName);
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An unset, empty, "C" or "POSIX" value names no language, so the next variable is tried.
        if (value && *value && std::string_view(value) != "C" &&
            std::string_view(value) != "POSIX") {
            return LanguageOfLocale(value);
        }
    }
    return "English";
}

int DeviceInfo::SystemMemoryMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 on failure; 0 then means the size is unknown.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Multiplied as long long, since long may have 32 bits: 2097152 pages of 4096 bytes give 8192.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace sparvo
