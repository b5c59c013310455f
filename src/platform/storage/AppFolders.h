#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sparvo {

// Where the program keeps things: the persistent data folder, the cache folder (which the system
// may empty) and the shipped resources. On desktop the first two follow XDG
// ($XDG_DATA_HOME/sparvo-sequins, $XDG_CACHE_HOME/sparvo-sequins); any of the three can be given
// explicitly (settings, --data-dir, --cache-dir).
struct AppFolders {
    std::filesystem::path data;
    std::filesystem::path cache;
    std::filesystem::path resources;

    // Empty arguments take the platform's places; the folders are made when missing.
    static AppFolders Resolve(const std::filesystem::path& dataDir = {},
                              const std::filesystem::path& cacheDir = {},
                              const std::filesystem::path& resourcesDir = {});

    // A folder inside the cache folder, made on demand; empty if it cannot be made.
    std::filesystem::path CacheSubfolder(std::string_view name) const;

    // The shipped assets: $SPARVO_ASSETS, or the nearest "assets" folder above the program.
    static std::filesystem::path FindResources();
};

}  // namespace sparvo
