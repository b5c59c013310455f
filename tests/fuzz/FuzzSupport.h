#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/engine/Log.h"

namespace sparvo::fuzz {

// A fuzz run feeds millions of broken inputs, and each would log why it is broken: only errors
// are kept, and none reach the terminal.
inline void QuietLog() {
    static const bool quiet = [] {
        Log::SetStderr(false);
        Log::SetMinimumLevel(LogLevel::Error);
        return true;
    }();
    (void)quiet;
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of the process's own under the system's temporary folder, removed at a normal exit.
class ScratchFolder {
public:
    static const std::filesystem::path& Path() {
        static const ScratchFolder folder;
        return folder.path_;
    }

    // The input as the file `name` in the scratch folder, for readers that take a path.
    static std::filesystem::path Write(std::string_view name, const uint8_t* data, size_t size) {
        const std::filesystem::path file = Path() / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }

private:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sparvo-fuzz-XXXXXX");
        if (!mkdtemp(pattern.data())) {
            std::perror("sparvo fuzz: cannot make a scratch folder");
            std::abort();
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    std::filesystem::path path_;
};

}  // namespace sparvo::fuzz
