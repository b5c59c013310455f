/*
 * Reads the arguments from left to right in one pass, stopping at the first error. Directory
 * options become ordinary overrides, so they share one ordered list with --set.
 */
#include "platform/host/CommandLine.h"

#include <string_view>

namespace sparvo {

std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv,
                                              std::string* error) {
    CommandLine line;
    auto fail = [&](std::string message) -> std::optional<CommandLine> {
        // The caller may pass a null error when the reason does not matter.
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> const char* {
            // Taking the value advances i, so the loop does not read it again as an argument.
            // "--settings --headless" yields null instead of a file named "--headless".
            return i + 1 < argc && !IsOptionName(argv[i + 1]) ? argv[++i] : nullptr;
        };
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--settings" || arg == "--set" || arg == "--data-dir" ||
                   arg == "--cache-dir" || arg == "--open") {
            const char* v = value();
            if (!v) return fail(std::string(arg) + " needs a value");
            if (arg == "--settings") line.settingsFile = v;
            if (arg == "--open") line.open = v;
            if (arg == "--set") {
                // Just the presence of '=' is checked, so "name=" passes with an empty value.
                if (std::string_view(v).find('=') == std::string_view::npos)
                    return fail("--set needs KEY=VALUE");
                line.overrides.emplace_back(v);
            }
            if (arg == "--data-dir") line.overrides.push_back(std::string("dataDir=") + v);
            if (arg == "--cache-dir") line.overrides.push_back(std::string("cacheDir=") + v);
        } else if (arg.starts_with("--")) {
            return fail("unknown option " + std::string(arg));
        } else {
            // A single dash other than "-h" also lands here: "-x" is a plain argument.
            line.arguments.emplace_back(arg);
        }
    }
    return line;
}

bool CommandLine::IsOptionName(std::string_view arg) {
    return arg.starts_with("--") || arg == "-h";
}

std::string CommandLine::Usage() {
    return "usage: sparvo [--settings FILE] [--set KEY=VALUE]... [--data-dir DIR] [--cache-dir "
           "DIR]\n"
           "              [--open NAME] [--headless]\n";
}

}  // namespace sparvo
