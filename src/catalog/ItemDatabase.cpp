/*
 * Keeps two of the catalog's lists in files: Save and Load serve buildinItems, Save_1 and Load_1
 * serve randomItems_has. All four go through SaveList and LoadList, which leave the text format to
 * TemplateDocuments and the disk to Files. A failure is logged, returned as false and, if the
 * caller gave a string, explained there.
 */
#include "catalog/ItemDatabase.h"

#include "catalog/TemplateDocuments.h"
#include "platform/engine/Log.h"
#include "platform/storage/Files.h"

namespace sparvo {

bool ItemDatabase::SaveList(const ItemList& list, const std::filesystem::path& path,
                            std::string* error) {
    std::string reason;
    if (Files::WriteAtomic(path, TemplateDocuments::DatabaseText(list), &reason)) return true;
    Log::Warning("the catalog file ", path.string(), " could not be saved: ", reason);
    if (error) *error = reason;
    return false;
}

bool ItemDatabase::LoadList(ItemList& list, const std::filesystem::path& path, std::string* error) {
    std::string reason;
    auto text = Files::ReadText(path, &reason);
    // Parsing is tried only when the file was read, so reason belongs to whichever step failed.
    auto read = text ? TemplateDocuments::ReadDatabaseText(*text, &reason) : std::nullopt;
    if (!read) {
        Log::Warning("the catalog file ", path.string(), " could not be read: ", reason);
        if (error) *error = reason;
        return false;
    }
    // Assigned only after both steps succeeded; a failed load leaves the caller's list as it was.
    list = std::move(*read);
    return true;
}

bool ItemDatabase::Save(const std::filesystem::path& path, std::string* error) const {
    return SaveList(buildinItems, path, error);
}
bool ItemDatabase::Save_1(const std::filesystem::path& path, std::string* error) const {
    return SaveList(randomItems_has, path, error);
}
bool ItemDatabase::Load(const std::filesystem::path& path, std::string* error) {
    return LoadList(buildinItems, path, error);
}
bool ItemDatabase::Load_1(const std::filesystem::path& path, std::string* error) {
    return LoadList(randomItems_has, path, error);
}

}  // namespace sparvo
