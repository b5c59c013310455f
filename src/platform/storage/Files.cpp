/*
 * Reads whole files and replaces them through a temporary file, using POSIX calls on descriptors.
 * A write fills the temporary, syncs it, renames it and then syncs the folder; that order must
 * stay, since a rename that reached the disk before the bytes could leave a short file after a
 * crash. Failed reads and writes give an empty result or false, with a text for the caller who
 * passed a place for it. Listing skips leftover temporaries by the mark in their names.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace sparvo {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

std::function<void()>& BeforeRenameHook() {
    static std::function<void()> hook;
    return hook;
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Call it straight after the failed call, before anything else can change errno.
std::string ErrnoText(const std::string& what, const Files::Path& file) {
    return what + " " + file.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    // One write may take fewer bytes than asked: if 4 of 10 go out, the next round starts at byte
    // 4. A write interrupted by a signal is repeated.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Why an open file cannot be read as one: a folder, a pipe, a device; empty for a regular file.
std::string NotARegularFile(int fd, const Files::Path& file) {
    struct stat info {};
    // Asks the open descriptor, not the path, so the answer is about the same file that is read
    // next even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) return ErrnoText("cannot read", file);
    if (S_ISREG(info.st_mode)) return {};
    return "cannot read " + file.string() +
           (S_ISDIR(info.st_mode) ? ": it is a folder, not a file" : ": it is not a regular file");
}

std::optional<std::vector<uint8_t>> ReadAll(int fd) {
    std::vector<uint8_t> bytes;
    uint8_t chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // Zero bytes mean the end, so an empty file gives an empty vector; nullopt is kept for
        // errors.
        if (n == 0) return bytes;
        if (n < 0 && errno != EINTR) return std::nullopt;
        if (n > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

void SyncFolder(const Files::Path& folder) {
    // A path without a folder part has an empty parent, meaning the current folder. Failures here
    // are ignored: the new file is already in place.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::vector<uint8_t>> Files::ReadBytes(const Path& file, std::string* error) {
    // Not blocking on open, so that a named pipe is refused instead of waited for.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot open", file));
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes;
    if (const std::string problem = NotARegularFile(fd, file); !problem.empty())
        SetError(error, problem);
    else if (bytes = ReadAll(fd); !bytes)
        SetError(error, ErrnoText("cannot read", file));
    ::close(fd);
    return bytes;
}

std::optional<std::string> Files::ReadText(const Path& file, std::string* error) {
    auto bytes = ReadBytes(file, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Files::WriteAtomic(const Path& file, std::string_view text, std::string* error) {
    return WriteAtomic(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                       error);
}

bool Files::WriteAtomic(const Path& file, std::span<const uint8_t> bytes, std::string* error) {
    const Path folder = file.parent_path();
    std::string temporary =
        (folder / (file.filename().string() + std::string(kTemporaryMark) + "XXXXXX")).string();
    // mkstemp writes the chosen letters over the six X's in place, and creates the file for its
    // owner only, hence the wider mode set below.
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        SetError(error, ErrnoText("cannot create a file in", folder));
        return false;
    }
    ::fchmod(fd, 0644);
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close and unlink may change errno, so the reason of the failed write is kept for the
    // message.
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        errno = savedErrno;
        SetError(error, ErrnoText("cannot write", file));
        return false;
    }
    if (BeforeRenameHook()) BeforeRenameHook()();
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        SetError(error, ErrnoText("cannot replace", file));
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool Files::Exists(const Path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

bool Files::Remove(const Path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return !std::filesystem::exists(file, ec);
}

std::vector<std::string> Files::List(const Path& folder, std::string_view extension) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing or unreadable folder gives the end iterator at once, so the list is empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        if (name.find(kTemporaryMark) != std::string::npos) continue;
        if (!extension.empty() && !name.ends_with(extension)) continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Files::EnsureFolder(const Path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

void Files::SetBeforeRenameHook(std::function<void()> hook) {
    BeforeRenameHook() = std::move(hook);
}

}  // namespace sparvo
