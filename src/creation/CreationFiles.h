#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "creation/CreationItemData.h"

namespace sparvo {

// The files of the creations in the data folder: "Creation" + name + ".txt" (the document),
// "Tex_" + name + ".png" (the thumbnail), "Tex_" + index + "_temporary.png" (a photo imported
// since the last save) and "Tex_" + index + "_formal.png" (the saved photo). Names that could
// lead out of the folder name no file.
class CreationFiles {
public:
    using Path = std::filesystem::path;
    using Writer = std::function<bool(const Path&, std::span<const uint8_t>, std::string*)>;

    explicit CreationFiles(Path dataFolder);

    static bool CanName(std::string_view name);
    Path Document(const std::string& name) const;
    Path Thumbnail(const std::string& name) const;
    Path TemporaryPhoto(const CreationItemData& item) const;
    Path FormalPhoto(const CreationItemData& item) const;
    Path FormalPhotoOfName(const std::string& name) const;

    // Writes a document and its thumbnail as a pair: both go to staging files first, and only
    // when both are whole do they replace the old pair, so a full disk keeps the old pair whole.
    // An empty thumbnail writes the document alone.
    bool SaveCreation(const CreationItemData& item, std::string_view document,
                      std::span<const uint8_t> thumbnailPng, std::string* error = nullptr) const;
    // The temporary photo becomes the formal one; false when there was none or it failed.
    bool PromoteTemporaryPhoto(const CreationItemData& item) const;
    void DeleteTemporaryPhoto(const CreationItemData& item) const;
    // The document, the thumbnail and the formal photo, where they exist.
    void Delete(const CreationItemData& item) const;

    const Path& folder() const { return folder_; }
    // How bytes reach the disk (atomic writes; tests put a full disk here).
    Writer write;

private:
    Path In(const std::string& file) const;
    Path folder_;
};

}  // namespace sparvo
