#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sparvo {

// Whole-file reads and writes. A write replaces the old file atomically: the bytes go to a
// temporary file in the same folder, are flushed to disk and renamed over the old name, and the
// folder is synced, so that a crash leaves the old file or the new one, never part of one.
class Files {
public:
    using Path = std::filesystem::path;

    // The whole file; nothing, with the reason, when it is missing or unreadable, or is a folder,
    // a pipe or a device rather than a file.
    static std::optional<std::string> ReadText(const Path& file, std::string* error = nullptr);
    static std::optional<std::vector<uint8_t>> ReadBytes(const Path& file,
                                                         std::string* error = nullptr);

    // False, with the reason (a full disk, a missing folder, ...), when the old file was kept.
    static bool WriteAtomic(const Path& file, std::span<const uint8_t> bytes,
                            std::string* error = nullptr);
    static bool WriteAtomic(const Path& file, std::string_view text, std::string* error = nullptr);

    static bool Exists(const Path& file);
    // True when the file is gone afterwards, whether or not it was there.
    static bool Remove(const Path& file);
    // The names of the files in a folder, sorted; temporary files of unfinished writes are left
    // out.
    static std::vector<std::string> List(const Path& folder, std::string_view extension = {});
    // Makes the folder and its parents; true when it exists afterwards.
    static bool EnsureFolder(const Path& folder);

    // For tests: runs just before the rename of every atomic write.
    static void SetBeforeRenameHook(std::function<void()> hook);
};

}  // namespace sparvo
