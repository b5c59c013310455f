#pragma once

#include <filesystem>

namespace sparvo {

class CreationUI;
class Transform;
class World;

// The creation screen of the game scene with the player's pictures behind it (the desktop's file
// dialog, or the file of the setting "photoPicker"), and, with the setting "editor", the authors'
// sequin file editor in front of everything.
CreationUI& BuildCreation(World& world, Transform& canvas, const std::filesystem::path& resources,
                          const std::filesystem::path& dataFolder);

}  // namespace sparvo
