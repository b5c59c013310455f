/*
 * Walks a source tree and reports folders and includes that break the table in an Architecture.
 * For each source file, Checker first settles whether it belongs to a module, then reads its
 * includes as plain text and judges them one by one. An include is resolved to a path under the
 * root, and that path to the deepest module holding it; platform modules then go by the list in
 * their row, game modules by their order. Violations gather in `found_` and are returned sorted by
 * file and line.
 */
#include "LayeringCheck.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <tuple>

namespace sparvo::arch {
namespace {

namespace fs = std::filesystem;

struct Include {
    int line = 0;
    bool angled = false;
    std::string path;

    std::string Spelled() const { return angled ? "<" + path + ">" : "\"" + path + "\""; }
};

bool IsSourceFile(const fs::path& file) {
    static const std::set<std::string> extensions = {".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp",
                                                     ".c", ".cc", ".cpp", ".cxx", ".m",   ".mm"};
    return extensions.contains(file.extension().string());
}

// Works on the path text alone. The generic form has forward slashes on every platform, which the
// table's folder names and the prefix tests depend on.
std::string Relative(const fs::path& file, const fs::path& root) {
    return file.lexically_relative(root).generic_string();
}

std::string ParentOf(const std::string& relativeFile) {
    return fs::path(relativeFile).parent_path().generic_string();
}

// The slash test stops a mere common beginning from counting: `platform/rendering` is not inside
// `platform/render`. A folder is inside itself.
bool IsInside(const std::string& path, const std::string& folder) {
    return path == folder ||
           (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

// "#  include <x>" and "#include "x"", with any spacing; nothing else is an include.
std::optional<Include> ParseInclude(std::string_view text, int line) {
    auto skipSpaces = [&text] {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
    };
    skipSpaces();
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    skipSpaces();
    if (!text.starts_with("include")) return std::nullopt;
    text.remove_prefix(std::string_view("include").size());
    skipSpaces();
    if (text.empty() || (text.front() != '"' && text.front() != '<')) return std::nullopt;
    const bool angled = text.front() == '<';
    // The search starts at 1 to step over the opening mark. In `"a.h"` the closing mark is at 4,
    // so the 3 characters from 1 on are the path.
    const size_t end = text.find(angled ? '>' : '"', 1);
    if (end == std::string_view::npos) return std::nullopt;
    return Include{line, angled, std::string(text.substr(1, end - 1))};
}

// No preprocessing takes place, so an include in a disabled `#if` branch counts too. A file that
// cannot be opened yields an empty list.
std::vector<Include> ReadIncludes(const fs::path& file) {
    std::vector<Include> includes;
    std::ifstream in(file);
    std::string text;
    // Lines count from 1, which leaves 0 for reports on where a file or folder lies.
    for (int line = 1; std::getline(in, text); ++line) {
        if (auto include = ParseInclude(text, line)) includes.push_back(*include);
    }
    return includes;
}

bool IsSdlHeader(const std::string& path) {
    if (path.starts_with("SDL2/")) return true;
    return path == "SDL.h" || (path.starts_with("SDL_") && path.ends_with(".h"));
}

// Good for one run, since Run moves `found_` out. The architecture is held by reference and must
// outlive the checker, while the root is copied.
class Checker {
public:
    Checker(const fs::path& root, const Architecture& house) : root_(root), house_(house) {}

    std::vector<Violation> Run() {
        std::set<std::string> folders;
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            if (!entry.is_regular_file() || !IsSourceFile(entry.path())) continue;
            const std::string file = Relative(entry.path(), root_);
            // Files without a module stop here, and CheckInclude relies on that: it dereferences
            // ModuleOfFile's answer without a test.
            if (!CheckPlace(file, folders)) continue;
            for (const Include& include : ReadIncludes(entry.path())) CheckInclude(file, include);
        }
        // Directory iteration has no specified order; sorting makes the result repeatable.
        std::sort(found_.begin(), found_.end(), [](const Violation& a, const Violation& b) {
            return std::tie(a.file, a.line) < std::tie(b.file, b.line);
        });
        return std::move(found_);
    }

private:
    // The deepest listed module folder that holds `folder`.
    std::optional<std::string> ModuleOfFolder(const std::string& folder) const {
        // The longest match wins, whatever the order of the table: a file in `board/painting` is
        // inside `board` as well but belongs to `board/painting`. An unlisted folder such as
        // `board/looks` falls to `board`.
        std::optional<std::string> deepest;
        auto consider = [&](const std::string& module) {
            if (IsInside(folder, module) && (!deepest || module.size() > deepest->size())) {
                deepest = module;
            }
        };
        for (const auto& module : house_.platform) consider(module.folder);
        for (const auto& module : house_.game) consider(module);
        return deepest;
    }

    std::optional<std::string> ModuleOfFile(const std::string& file) const {
        const std::string folder = ParentOf(file);
        if (!folder.empty()) return ModuleOfFolder(folder);
        auto loose = house_.looseFiles.find(file);
        if (loose == house_.looseFiles.end()) return std::nullopt;
        return loose->second;
    }

    const PlatformModule* Platform(const std::string& module) const {
        for (const auto& row : house_.platform) {
            if (row.folder == module) return &row;
        }
        return nullptr;
    }

    // Rows are not followed from one to the next, so a platform row has to spell out each module
    // it may reach.
    bool MayInclude(const std::string& from, const std::string& to) const {
        if (from == to) return true;
        if (const PlatformModule* row = Platform(from)) {
            return std::find(row->mayInclude.begin(), row->mayInclude.end(), to) !=
                   row->mayInclude.end();
        }
        if (Platform(to)) return true;
        const auto fromRank = std::find(house_.game.begin(), house_.game.end(), from);
        const auto toRank = std::find(house_.game.begin(), house_.game.end(), to);
        // Earlier in the list means lower. With `board` at index 3 and `board/painting` at 4,
        // painting may include board because 3 < 4, but not the other way round.
        return toRank < fromRank;
    }

    bool MayIncludeSdl(const std::string& file) const {
        return std::any_of(house_.sdlIncluders.begin(), house_.sdlIncluders.end(),
                           [&file](const std::string& place) {
                               // An entry ending in a slash admits everything below that folder,
                               // any other entry exactly one file.
                               return place.ends_with('/') ? file.starts_with(place)
                                                           : file == place;
                           });
    }

    bool IsListedModule(const std::string& folder) const {
        return Platform(folder) ||
               std::find(house_.game.begin(), house_.game.end(), folder) != house_.game.end();
    }

    // Reports a source file outside the modules of the table, once per folder; answers whether
    // the file belongs to a module at all.
    bool CheckPlace(const std::string& file, std::set<std::string>& folders) {
        const std::string folder = ParentOf(file);
        if (folder.empty()) {
            if (house_.looseFiles.contains(file)) return true;
            Report(file, 0, "lies at the top of the source folder and belongs to no module");
            return false;
        }
        // `insert` tells whether the folder is new, so ten files in one unlisted folder give a
        // single report. Such a folder inside a module is reported and still passes below, so its
        // includes are checked under the enclosing module's rules.
        if (!IsListedModule(folder) && folders.insert(folder).second) {
            Report(folder + "/", 0, "holds sources but is not a module of the table");
        }
        return ModuleOfFolder(folder).has_value();
    }

    // The included file relative to the root, as the compiler finds it: a quoted name is looked
    // for beside the including file first, and "./" or "../" always start from there. Empty when
    // the path leaves the root.
    std::string Resolve(const std::string& file, const Include& include) const {
        fs::path candidate = fs::path(include.path);
        if (!include.angled) {
            const fs::path beside = fs::path(ParentOf(file)) / include.path;
            const bool spelledRelative =
                include.path.starts_with("./") || include.path.starts_with("../");
            if (spelledRelative || fs::exists(root_ / beside)) candidate = beside;
        }
        const std::string normal = candidate.lexically_normal().generic_string();
        // From `board/painting`, `../../services/Adverts.h` normalises to `services/Adverts.h`;
        // from `board` the same spelling would begin with `..` and come back empty.
        return normal.starts_with("..") ? std::string() : normal;
    }

    void CheckInclude(const std::string& file, const Include& include) {
        // SDL headers are settled by file rather than by module, so they return before the table
        // is consulted.
        if (IsSdlHeader(include.path)) {
            if (!MayIncludeSdl(file)) {
                Report(file, include.line,
                       "includes " + include.Spelled() +
                           ": SDL belongs to the SDL backend and render's device only");
            }
            return;
        }
        const std::string target = Resolve(file, include);
        const std::string targetFolder = ParentOf(target);
        const auto to = targetFolder.empty() ? std::nullopt : ModuleOfFolder(targetFolder);
        if (!to) {
            const bool projectFile = !target.empty() && fs::exists(root_ / target);
            // Angle brackets alone do not exempt a path: `<presentation/Strings.h>` has already
            // found its module above and is judged like a quoted include.
            if (include.angled && !projectFile) return;  // a system or third-party header
            Report(file, include.line, "includes " + include.Spelled() + ", which names no module");
            return;
        }
        const std::string from = *ModuleOfFile(file);
        if (!MayInclude(from, *to)) {
            Report(file, include.line,
                   "includes " + include.Spelled() + ": " + from + " may not include " + *to);
        }
    }

    void Report(std::string file, int line, std::string what) {
        found_.push_back({std::move(file), line, std::move(what)});
    }

    fs::path root_;
    const Architecture& house_;
    std::vector<Violation> found_;
};

}  // namespace

std::vector<Violation> CheckLayering(const std::filesystem::path& root, const Architecture& house) {
    return Checker(root, house).Run();
}

}  // namespace sparvo::arch
