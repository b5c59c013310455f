/*
 * Settles where data, cache and resources live, from explicit arguments first, then environment
 * variables, then defaults built from the home folder or the program's place. Resolve makes the
 * data and cache folders but only looks for the resources, and a folder that cannot be made is
 * logged while its path is still returned.
 */
#include "platform/storage/AppFolders.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/storage/Files.h"

namespace sparvo {

namespace {

constexpr const char* kAppFolder = "sparvo-sequins";

std::filesystem::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
    // Relative values are skipped, as XDG asks. With XDG_CACHE_HOME=/c the result is
    // /c/sparvo-sequins; without it and with HOME=/h it is /h/.cache/sparvo-sequins.
    if (const char* value = std::getenv(variable); value && *value == '/')
        return std::filesystem::path(value) / kAppFolder;
    const char* home = std::getenv("HOME");
    std::filesystem::path base =
        home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
    return base / fallbackUnderHome / kAppFolder;
}

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

}  // namespace

std::filesystem::path AppFolders::FindResources() {
    if (const char* value = std::getenv("SPARVO_ASSETS"); value && *value) return value;
    std::error_code ec;
    // From /usr/bin this tries /usr/bin/assets, /usr/bin/share/sparvo-sequins/assets, then the
    // same two under /usr, then under the root.
    for (std::filesystem::path at = ProgramFolder(); !at.empty(); at = at.parent_path()) {
        if (std::filesystem::is_directory(at / "assets", ec)) return at / "assets";
        if (std::filesystem::is_directory(at / "share/sparvo-sequins/assets", ec))
            return at / "share/sparvo-sequins/assets";
        // The root is its own parent, so without this the walk would never end.
        if (at == at.parent_path()) break;
    }
    return std::filesystem::current_path(ec) / "assets";
}

AppFolders AppFolders::Resolve(const std::filesystem::path& dataDir,
                               const std::filesystem::path& cacheDir,
                               const std::filesystem::path& resourcesDir) {
    AppFolders folders;
    folders.data = dataDir.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : dataDir;
    folders.cache = cacheDir.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : cacheDir;
    folders.resources = resourcesDir.empty() ? FindResources() : resourcesDir;
    for (const auto& folder : {folders.data, folders.cache}) {
        if (!Files::EnsureFolder(folder)) Log::Error("cannot make the folder ", folder.string());
    }
    return folders;
}

std::filesystem::path AppFolders::CacheSubfolder(std::string_view name) const {
    std::filesystem::path folder = cache / name;
    return Files::EnsureFolder(folder) ? folder : std::filesystem::path{};
}

}  // namespace sparvo
