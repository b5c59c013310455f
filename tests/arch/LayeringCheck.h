#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace sparvo::arch {

// A platform module and every platform module it may include, written out in full: the set is
// already closed, so a row is the whole answer for that module.
struct PlatformModule {
    std::string folder;
    std::vector<std::string> mayInclude;
};

// The modules of the source tree and the arrows allowed between them. Module folders are
// relative to the source root; a file belongs to the module of its deepest listed folder.
struct Architecture {
    std::vector<PlatformModule> platform;   // none of them includes a game module
    std::vector<std::string> game;          // bottom up: each includes all platform and those below
    std::vector<std::string> sdlIncluders;  // folders (ending in '/') and files that include SDL
    std::map<std::string, std::string> looseFiles;  // files at the top of the root -> their module
};

struct Violation {
    std::string file;  // relative to the source root
    int line = 0;      // 0 when the finding is about a whole folder or file
    std::string what;
};

// Reads every include directive of every source file under `root` and returns each one the
// architecture does not allow, plus every folder holding sources that is not a listed module.
// Sorted by file, then line.
std::vector<Violation> CheckLayering(const std::filesystem::path& root, const Architecture& house);

}  // namespace sparvo::arch
