#pragma once

#include <filesystem>
#include <string>

namespace sparvo::bench {

// A database file in the temporary folder, with no file of that name nor its journals left.
inline std::filesystem::path FreshFile(const char* name) {
    auto path = std::filesystem::temp_directory_path() / name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    return path;
}

}  // namespace sparvo::bench
