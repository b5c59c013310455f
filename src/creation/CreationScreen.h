#pragma once

#include <filesystem>

namespace sparvo {

class CreationUI;
class Resources;
class Transform;
class World;

// Lays out the creation screen as a scene file would: the drawing controls (back, the counter,
// finish, the palette, the eraser and the photo button), the painting surface between them, the
// photo quad behind the board, the leave dialog and the share panel.
class CreationScreen {
public:
    static CreationUI& Build(World& world, Transform& canvas, const Resources& shipped,
                             const std::filesystem::path& dataFolder);
};

}  // namespace sparvo
