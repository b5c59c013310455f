/*
 * Keeps settings as texts by key and converts them when they are read. The constructor fills in
 * the defaults; LoadFile, Override and Set then write over the same map, so the last writer of a
 * key wins and the file has to be loaded before the overrides are applied. Keys outside the known
 * table are stored as well. Folder placeholders stay in the stored text and are replaced by
 * GetString, through which the number and switch getters also go.
 */
#include "platform/storage/Settings.h"

#include "platform/codec/Json.h"
#include "platform/codec/NumberText.h"
#include "platform/engine/Log.h"
#include "platform/storage/Files.h"

namespace sparvo {

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid. A key that is not listed here has no value until something sets it.
const std::vector<SettingSpec>& Settings::Known() {
    static const std::vector<SettingSpec> known = {
        {"contentServer", "file://{resources}/server",
         "base address of the template lists and configuration documents"},
        {"assetServer", "file://{resources}/server",
         "base address of thumbnails, picture documents and preview videos"},
        {"timeServer", "https://www.example.com",
         "a web server whose Date header gives the current time"},
        {"certificationServer", "https://www.example.com/sparvo/cert",
         "base address of the real-name certification service"},
        {"certificationPolicyUrl", "", "the page of the play-time rules"},
        {"feedbackUrl", "", "the feedback page of the rating guide's feedback form"},
        {"policyServer", "", "base address of the compliance panel's policy pages"},
        {"certificationSigningKey", "",
         "the signing key of certification requests, 32 lower-case hex digits"},
        {"certificationBypassName", "", "the name that passes certification without a request"},
        {"packageName", "com.sparvo.sequins", "the package name reported to services"},
        {"channel", "desktop", "the store channel name"},
        {"analyticsAppKey", "", "the analytics app key"},
        {"analyticsAppKeyMarked", "",
         "the analytics app key for channels whose name contains the marker"},
        {"analyticsChannelMarker", "",
         "the channel-name marker that selects the second analytics key"},
        {"privacyPolicyUrl", "https://www.example.com/sparvo/privacy", "the privacy policy page"},
        {"userAgreementUrl", "https://www.example.com/sparvo/terms", "the user agreement page"},
        {"storePageUrl", "https://www.example.com/sparvo/store", "the app's store page"},
        {"legalNoticeUrl", "https://www.example.com/sparvo/legal", "the legal notice page"},
        {"language", "", "the system language name to use (empty: from the locale)"},
        {"network", "auto", "network reachability: auto, online or offline"},
        {"dataDir", "", "the persistent data folder (empty: XDG data home)"},
        {"cacheDir", "", "the cache folder (empty: XDG cache home)"},
        {"resourcesDir", "", "the shipped resources folder (empty: found next to the program)"},
        {"effectEditor", "0", "1 shows the authors' effect editor on the painting screen"},
        {"clock.today", "", "play as if it were this day, YYYY-MM-DD (empty: the real day)"},
        {"windowWidth", "540", "the window's width in pixels (a phone: 540, a tablet: 1200)"},
        {"windowHeight", "960", "the window's height in pixels (a phone: 960, a tablet: 1600)"},
    };
    return known;
}

Settings::Settings() {
    for (const SettingSpec& spec : Known())
        values_[std::string(spec.key)] = std::string(spec.defaultValue);
}

// Merges the file over the current values: keys it does not name keep what they had. The whole
// text must parse into an object before anything is stored, so a failed load changes no value.
bool Settings::LoadFile(const std::filesystem::path& file, std::string* error) {
    if (!Files::Exists(file)) return true;
    std::string parseError;
    auto text = Files::ReadText(file, &parseError);
    auto json = text ? JsonText::Parse(*text, &parseError) : std::nullopt;
    if (!json || !json->is_object()) {
        // An empty parseError means that no step reported a failure, as when the file holds an
        // array, so the message supplies its own reason.
        const std::string message = "the settings file " + file.string() + " is unusable (" +
                                    (parseError.empty() ? "not a JSON object" : parseError) +
                                    "); defaults apply";
        Log::Warning(message);
        if (error) *error = message;
        return false;
    }
    for (auto& [key, value] : json->items()) {
        if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            // Numbers and switches become texts that the getters can parse: 540 is stored as "540"
            // and true as "true", which GetBool accepts.
            values_[key] = value.dump();
        } else {
            // Null, arrays and nested objects end up here, and the key keeps its earlier value.
            Log::Warning("the setting \"", key, "\" is not a text, number or switch; ignored");
        }
    }
    return true;
}

bool Settings::Override(std::string_view assignment) {
    const size_t eq = assignment.find('=');
    // An empty key is refused too. Only the first "=" splits, so "a=b=c" sets a to "b=c", and
    // "language=" sets an empty text.
    if (eq == std::string_view::npos || eq == 0) return false;
    Set(assignment.substr(0, eq), std::string(assignment.substr(eq + 1)));
    return true;
}

void Settings::Set(std::string_view key, std::string value) {
    values_[std::string(key)] = std::move(value);
}

// Known keys are present from construction even when their default is empty, so true does not mean
// that the text is non-empty.
bool Settings::Has(std::string_view key) const {
    return values_.contains(key);
}

std::string Settings::GetString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    std::string value = it->second;
    for (const auto& [name, folder] : folders_) {
        for (size_t at = value.find(name); at != std::string::npos;
             at = value.find(name, at + folder.size())) {
            value.replace(at, name.size(), folder);
        }
    }
    return value;
}

// The fallback applies only when the text gives no number. A known key already holds its default,
// so a default that parses wins over the caller's fallback.
int Settings::GetInt(std::string_view key, int fallback) const {
    return NumberText::ParseInt(GetString(key)).value_or(fallback);
}

float Settings::GetFloat(std::string_view key, float fallback) const {
    return NumberText::ParseFloat(GetString(key)).value_or(fallback);
}

// The match is exact and in lower case: "True", an empty text and a missing key all give false.
bool Settings::GetBool(std::string_view key) const {
    const std::string v = GetString(key);
    return v == "true" || v == "1" || v == "yes" || v == "on";
}

// Replaces all three folders at once. Values are expanded on reading, so this may be called after
// the settings are loaded; until then the placeholders come back unchanged.
void Settings::SetFolders(const std::filesystem::path& resources, const std::filesystem::path& data,
                          const std::filesystem::path& cache) {
    folders_ = {{"{resources}", resources.string()},
                {"{data}", data.string()},
                {"{cache}", cache.string()}};
}

}  // namespace sparvo
