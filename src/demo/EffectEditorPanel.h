#pragma once

#include <filesystem>

namespace sparvo {

class GamingUI;
class World;

// The authors' effect editor over the painting screen: the effect type, a button that collects
// the selected palette color and a button that writes the open picture's document with the
// effect into the data folder. Its source is the shipped document of the open picture.
class EffectEditorPanel {
public:
    static void Build(World& world, GamingUI& screen, const std::filesystem::path& resources);
};

}  // namespace sparvo
