/*
 * Turns a resource name into a file under the root folder and reads it as text, bytes or a decoded
 * picture. Each load first asks Locate for a path; Locate rejects some names by their form alone,
 * then tries a fixed list of extensions on the disk. No result is kept between calls.
 */
#include "platform/storage/Resources.h"

#include <array>
#include <system_error>

#include "platform/codec/Png.h"
#include "platform/engine/Log.h"
#include "platform/storage/Files.h"

namespace sparvo {

namespace {

// The order is the priority: with the empty extension first, a name that already spells a whole
// file name wins over one with an extension added.
constexpr std::array<std::string_view, 8> kTextExtensions = {"",     ".txt", ".json", ".bytes",
                                                             ".csv", ".svg", ".xml",  ".7zip"};
// Here the extension goes first, so "rose" finds rose.png even beside a file called rose.
constexpr std::array<std::string_view, 2> kPictureExtensions = {".png", ""};

// Names come from documents too: one that could leave the resources folder names nothing.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return false;
    // The bound is <= so that a trailing slash is caught: for "a/" start becomes 2, equal to the
    // size, and the empty last part is rejected.
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part = name.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == ".." ||
            part.find('\\') != std::string_view::npos)
            return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> Resources::Locate(std::string_view name, bool picture) const {
    if (!IsSafeName(name)) return std::nullopt;
    const std::string base = (root_ / std::string(name)).string();
    // With an error code, a candidate that cannot be examined counts as not found instead of
    // throwing.
    std::error_code ec;
    auto try_each = [&](const auto& extensions) -> std::optional<std::filesystem::path> {
        for (std::string_view extension : extensions) {
            std::filesystem::path candidate = base + std::string(extension);
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
        return std::nullopt;
    };
    return picture ? try_each(kPictureExtensions) : try_each(kTextExtensions);
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
    auto path = Locate(name, false);
    return path ? Files::ReadText(*path) : std::nullopt;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view name) const {
    auto path = Locate(name, false);
    // The text list has no .png, so a picture named without its extension is found only in this
    // second pass.
    if (!path) path = Locate(name, true);
    return path ? Files::ReadBytes(*path) : std::nullopt;
}

std::optional<Bitmap> Resources::LoadPicture(std::string_view name) const {
    auto path = Locate(name, true);
    if (!path) return std::nullopt;
    auto bytes = Files::ReadBytes(*path);
    if (!bytes) return std::nullopt;
    std::string error;
    auto image = Png::Decode(*bytes, &error);
    if (!image) Log::Warning("the picture ", path->string(), " cannot be read: ", error);
    return image;
}

}  // namespace sparvo
