#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/Bitmap.h"

namespace sparvo {

// What ships with the program, loaded by name without extension ("data", "SVG/rose",
// "Gary/rose"): the loader finds the extension. A missing resource gives nothing.
class Resources {
public:
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    std::optional<std::string> LoadText(std::string_view name) const;
    std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name) const;
    std::optional<Bitmap> LoadPicture(std::string_view name) const;
    bool Exists(std::string_view name) const { return Locate(name, false).has_value(); }

    const std::filesystem::path& root() const { return root_; }

private:
    std::optional<std::filesystem::path> Locate(std::string_view name, bool picture) const;
    std::filesystem::path root_;
};

}  // namespace sparvo
