#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sparvo {

// One setting the program knows, with its default and what it is for (docs/settings.md).
struct SettingSpec {
    std::string_view key;
    std::string_view defaultValue;
    std::string_view meaning;
};

// The program's settings: server addresses, names, keys, switches. Read from one JSON file of
// string values (any key left out takes its default) and overridden from the command line.
// "{resources}", "{data}" and "{cache}" in a value stand for those folders.
class Settings {
public:
    Settings();

    static const std::vector<SettingSpec>& Known();

    // Reads the file; a missing file is fine, an unreadable one is reported and ignored.
    bool LoadFile(const std::filesystem::path& file, std::string* error = nullptr);
    // "key=value"; false for a text without "=".
    bool Override(std::string_view assignment);
    void Set(std::string_view key, std::string value);

    std::string GetString(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    bool GetBool(std::string_view key) const;
    bool Has(std::string_view key) const;

    void SetFolders(const std::filesystem::path& resources, const std::filesystem::path& data,
                    const std::filesystem::path& cache);

private:
    std::map<std::string, std::string, std::less<>> values_;
    std::map<std::string, std::string, std::less<>> folders_;
};

}  // namespace sparvo
