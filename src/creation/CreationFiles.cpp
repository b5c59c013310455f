/*
 * Maps creations to paths in the data folder and saves, promotes and deletes those files. The path
 * methods return an empty path when the folder is unset or a name is refused, and the methods that
 * touch the disk test for that before they act. SaveCreation goes through staging files and
 * renames, while the bytes themselves pass through the replaceable write function.
 */
#include "creation/CreationFiles.h"

#include <system_error>
#include <utility>

#include "catalog/ItemData.h"
#include "platform/engine/Log.h"
#include "platform/storage/Files.h"

namespace sparvo {

namespace {

constexpr std::string_view kStaging = ".saving";

// The error_code form reports a failure instead of throwing. An existing target file is replaced,
// which saving and promoting rely on.
bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return !error;
}

}  // namespace

CreationFiles::CreationFiles(Path dataFolder)
    : write([](const Path& file, std::span<const uint8_t> bytes, std::string* error) {
          return Files::WriteAtomic(file, bytes, error);
      }),
      folder_(std::move(dataFolder)) {}

bool CreationFiles::CanName(std::string_view name) {
    return PicNameProblem(name).empty();
}

// Without this test an unset folder would give a relative path, and files would land in the
// working directory.
CreationFiles::Path CreationFiles::In(const std::string& file) const {
    return folder_.empty() ? Path{} : folder_ / file;
}

CreationFiles::Path CreationFiles::Document(const std::string& name) const {
    return CanName(name) ? In("Creation" + name + ".txt") : Path{};
}

CreationFiles::Path CreationFiles::Thumbnail(const std::string& name) const {
    return CanName(name) ? In("Tex_" + name + ".png") : Path{};
}

// Built from the number alone, so no name check is needed. For a creation named "3" with index 3,
// FormalPhoto and FormalPhotoOfName give the same file.
CreationFiles::Path CreationFiles::TemporaryPhoto(const CreationItemData& item) const {
    return In("Tex_" + std::to_string(item.index) + "_temporary.png");
}

CreationFiles::Path CreationFiles::FormalPhoto(const CreationItemData& item) const {
    return In("Tex_" + std::to_string(item.index) + "_formal.png");
}

CreationFiles::Path CreationFiles::FormalPhotoOfName(const std::string& name) const {
    return CanName(name) ? In("Tex_" + name + "_formal.png") : Path{};
}

bool CreationFiles::SaveCreation(const CreationItemData& item, std::string_view document,
                                 std::span<const uint8_t> thumbnailPng, std::string* error) const {
    const Path documentFile = Document(item.name);
    const Path thumbnailFile = Thumbnail(item.name);
    // Thumbnail fails under the same conditions as Document, so one test covers both paths.
    if (documentFile.empty()) {
        if (error) *error = "the creation \"" + item.name + "\" cannot name a file";
        return false;
    }
    Path stagedDocument = documentFile;
    stagedDocument += kStaging;
    Path stagedThumbnail = thumbnailFile;
    stagedThumbnail += kStaging;
    const auto* text = reinterpret_cast<const uint8_t*>(document.data());
    bool written = write(stagedDocument, {text, document.size()}, error);
    if (written && !thumbnailPng.empty()) written = write(stagedThumbnail, thumbnailPng, error);
    if (!written) {
        // Either staging file may be missing or partial at this point, so both are removed.
        Files::Remove(stagedDocument);
        Files::Remove(stagedThumbnail);
        return false;
    }
    // The document goes first: if this rename fails, the old document and the old thumbnail are
    // both still in place.
    if (!Rename(stagedDocument, documentFile)) {
        if (error) *error = "the document could not replace " + documentFile.string();
        Files::Remove(stagedDocument);
        Files::Remove(stagedThumbnail);
        return false;
    }
    // The new document already counts as saved here, so a failed thumbnail is only logged and the
    // result stays true.
    if (!thumbnailPng.empty() && !Rename(stagedThumbnail, thumbnailFile)) {
        Log::Warning("the thumbnail could not replace ", thumbnailFile.string());
        Files::Remove(stagedThumbnail);
    }
    return true;
}

bool CreationFiles::PromoteTemporaryPhoto(const CreationItemData& item) const {
    const Path temporary = TemporaryPhoto(item);
    // No temporary photo is the normal case when none was imported since the last save, so it is
    // not logged.
    if (temporary.empty() || !Files::Exists(temporary)) return false;
    if (!Rename(temporary, FormalPhoto(item))) {
        Log::Warning("the photo ", temporary.string(), " could not be kept");
        return false;
    }
    return true;
}

void CreationFiles::DeleteTemporaryPhoto(const CreationItemData& item) const {
    if (const Path temporary = TemporaryPhoto(item); !temporary.empty()) Files::Remove(temporary);
}

void CreationFiles::Delete(const CreationItemData& item) const {
    for (const Path& file :
         {Document(item.name), Thumbnail(item.name), FormalPhotoOfName(item.name)})
        if (!file.empty()) Files::Remove(file);
}

}  // namespace sparvo
