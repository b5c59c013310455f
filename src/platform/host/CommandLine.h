#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sparvo {

// The program's options: --settings FILE, --set KEY=VALUE (repeatable), --data-dir DIR,
// --cache-dir DIR, --open NAME, --headless, --help; anything else is kept in order as a plain
// argument. An option name is never taken as the value of the option before it.
struct CommandLine {
    std::filesystem::path settingsFile;
    std::vector<std::string> overrides;  // "key=value", later ones win
    std::string open;
    bool headless = false;
    bool help = false;
    std::vector<std::string> arguments;

    // Nothing, with the reason, when an option lacks its value or is unknown.
    static std::optional<CommandLine> Parse(int argc, const char* const* argv, std::string* error);
    static std::string Usage();
    // "--anything" or "-h".
    static bool IsOptionName(std::string_view arg);
};

}  // namespace sparvo
