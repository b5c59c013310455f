#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "LayeringCheck.h"

namespace sparvo::arch {
namespace {

namespace fs = std::filesystem;

// The architecture of src/: the only arrows between modules that may exist.
const Architecture& House() {
    static const Architecture house{
        // Each row lists every platform module the module may include, the closure written out.
        .platform =
            {
                {"platform/engine", {}},
                {"platform/codec", {"platform/engine"}},
                // Settings are JSON; shipped pictures are decoded PNG.
                {"platform/storage", {"platform/codec", "platform/engine"}},
                {"platform/net", {"platform/storage", "platform/codec", "platform/engine"}},
                {"platform/physics", {"platform/engine"}},
                // Cameras cast physics rays and mesh renderers draw physics meshes; textures load
                // from shipped resources.
                {"platform/render",
                 {"platform/physics", "platform/storage", "platform/codec", "platform/engine"}},
                {"platform/input", {"platform/engine"}},
                {"platform/ui",
                 {"platform/render", "platform/input", "platform/physics", "platform/storage",
                  "platform/codec", "platform/engine"}},
                // SVG colors are read as color text.
                {"platform/vector", {"platform/codec", "platform/engine"}},
                // Video frames land in textures; the recorder reads back off-screen targets.
                {"platform/media",
                 {"platform/render", "platform/physics", "platform/storage", "platform/codec",
                  "platform/engine"}},
                // The bridge and its messages only: whatever a host shows on screen lives in its
                // backend.
                {"platform/host", {"platform/storage", "platform/codec", "platform/engine"}},
                // The window, event pump and audio device feed render, input and media.
                {"platform/backend/sdl",
                 {"platform/media", "platform/render", "platform/input", "platform/physics",
                  "platform/storage", "platform/codec", "platform/engine"}},
                // The desktop host draws its test adverts and toasts with ui.
                {"platform/backend/desktop",
                 {"platform/host", "platform/ui", "platform/render", "platform/input",
                  "platform/physics", "platform/storage", "platform/codec", "platform/engine"}},
            },
        // From the bottom up: a game module may include every platform module and the game
        // modules listed before it.
        // clang-format off
        .game = {
            "presentation",     // theme, localization
            "catalog",
            "catalog/screens",  // the screens stand on the catalog they show
            "board",
            "board/painting",   // the painting screen stands on the board it paints
            "view",             // the board camera and gestures steer the painting screen
            "creation",
            "menus",
            "share",
            "services",         // they implement the interfaces the screens declare
            "demo",             // plays the game as a player would
            "app",              // builds the three scenes and wires every module
        },
        // clang-format on
        .sdlIncluders =
            {
                "platform/backend/sdl/",
                // render's device
                "platform/render/RenderDevice.cpp",
                "platform/render/DrawList.cpp",
                "platform/render/Texture.cpp",
                "platform/render/TextCache.cpp",
                // the audio device and its mixer
                "platform/media/AudioDevice.cpp",
                // photos decoded with SDL_image
                "platform/backend/desktop/PictureDecoder.cpp",
            },
        .looseFiles = {{"main.cpp", "app"}},
    };
    return house;
}

bool Lists(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(Architecture, TableIsClosedAndPointsDown) {
    const Architecture& house = House();
    auto platformRow = [&house](const std::string& folder) -> const PlatformModule* {
        for (const auto& row : house.platform) {
            if (row.folder == folder) return &row;
        }
        return nullptr;
    };
    for (const auto& row : house.platform) {
        EXPECT_FALSE(Lists(row.mayInclude, row.folder)) << row.folder << " lists itself";
        for (const auto& below : row.mayInclude) {
            const PlatformModule* belowRow = platformRow(below);
            ASSERT_NE(belowRow, nullptr)
                << row.folder << " lists " << below << ", which is no platform module";
            for (const auto& further : belowRow->mayInclude) {
                EXPECT_TRUE(Lists(row.mayInclude, further))
                    << row.folder << " may include " << below << ", which may include " << further
                    << ": " << row.folder << " must list it too";
            }
        }
    }
    for (const auto& game : house.game) {
        EXPECT_EQ(platformRow(game), nullptr) << game << " is both a platform and a game module";
        EXPECT_EQ(std::count(house.game.begin(), house.game.end(), game), 1) << game;
    }
}

TEST(Architecture, EveryIncludeFollowsTheLayering) {
    const fs::path root = SPARVO_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(root)) << root;
    const std::vector<Violation> violations = CheckLayering(root, House());
    for (const Violation& violation : violations) {
        const std::string file = (root / violation.file).string();
        ADD_FAILURE_AT(file.c_str(), violation.line == 0 ? -1 : violation.line) << violation.what;
    }
    EXPECT_TRUE(violations.empty()) << violations.size() << " includes break the layering";
}

class TemporaryTree {
public:
    TemporaryTree() {
        std::string pattern = (fs::temp_directory_path() / "sparvo-arch-XXXXXX").string();
        if (mkdtemp(pattern.data())) root_ = pattern;
    }
    ~TemporaryTree() {
        std::error_code ignored;
        if (!root_.empty()) fs::remove_all(root_, ignored);
    }
    TemporaryTree(const TemporaryTree&) = delete;
    TemporaryTree& operator=(const TemporaryTree&) = delete;

    const fs::path& root() const { return root_; }

    void Write(const std::string& file, const std::vector<std::string>& lines) const {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream out(root_ / file);
        for (const auto& line : lines) out << line << '\n';
    }

private:
    fs::path root_;
};

TEST(Architecture, CheckerNamesEachForbiddenIncludeInASmallTree) {
    TemporaryTree tree;
    ASSERT_FALSE(tree.root().empty());
    tree.Write("platform/engine/Clock.h",
               {"#pragma once", "", "#include <vector>", "#include \"board/Document.h\""});
    tree.Write("platform/host/Bridge.h", {"#pragma once", "#include \"platform/storage/Files.h\"",
                                          "#include \"platform/ui/Canvas.h\""});
    tree.Write("platform/render/Texture.cpp",
               {"#include <SDL.h>", "#include \"platform/physics/Ray.h\""});
    tree.Write("platform/render/Camera.cpp",
               {"#include \"platform/render/Camera.h\"", "#include <SDL_render.h>"});
    tree.Write("platform/backend/sdl/Window.cpp",
               {"#include <SDL_ttf.h>", "#include \"SDL2/SDL_image.h\""});
    tree.Write("catalog/Loader.cpp",
               {"#include \"catalog/Loader.h\"", "  #  include <SDL.h>",
                "#include <nlohmann/json.hpp>", "#include \"support/Harness.h\""});
    tree.Write("board/Board.cpp",
               {"#include \"catalog/Theme.h\"", "#include \"platform/ui/Canvas.h\"",
                "#include <presentation/Strings.h>", "#include \"board/painting/GamingUI.h\"",
                "#include \"platform/backend/Window.h\""});
    tree.Write("board/painting/Panel.h", {"#pragma once"});
    tree.Write("board/painting/Layout.cpp",
               {"#include \"Panel.h\"", "#include \"../../services/Adverts.h\""});
    tree.Write("board/looks/Look.h", {"#include \"view/Orbit.h\""});
    tree.Write("platform/Loose.h", {"#include \"app/Scenes.h\""});
    tree.Write("Extra.cpp", {});
    tree.Write("main.cpp", {"#include \"app/Scenes.h\"", "#include \"services/Adverts.h\"",
                            "#include \"platform/backend/desktop/DesktopHost.h\""});

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Extra.cpp:0", "belongs to no module"},
        {"board/Board.cpp:4", "board may not include board/painting"},
        {"board/Board.cpp:5", "\"platform/backend/Window.h\", which names no module"},
        {"board/looks/:0", "not a module of the table"},
        {"board/looks/Look.h:1", "board may not include view"},
        {"board/painting/Layout.cpp:2", "board/painting may not include services"},
        {"catalog/Loader.cpp:2", "<SDL.h>"},
        {"catalog/Loader.cpp:4", "\"support/Harness.h\", which names no module"},
        {"platform/:0", "not a module of the table"},
        {"platform/engine/Clock.h:4", "platform/engine may not include board"},
        {"platform/host/Bridge.h:3", "platform/host may not include platform/ui"},
        {"platform/render/Camera.cpp:2", "<SDL_render.h>"},
    };
    const std::vector<Violation> found = CheckLayering(tree.root(), House());
    std::string listing;
    for (const auto& v : found) {
        listing += v.file + ":" + std::to_string(v.line) + " " + v.what + "\n";
    }
    ASSERT_EQ(found.size(), expected.size()) << listing;
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].file + ":" + std::to_string(found[i].line), expected[i].first)
            << listing;
        EXPECT_NE(found[i].what.find(expected[i].second), std::string::npos)
            << found[i].what << " lacks " << expected[i].second;
    }
}

}  // namespace
}  // namespace sparvo::arch
