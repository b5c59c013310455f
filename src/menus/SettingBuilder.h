#pragma once

namespace sparvo {

class SettingUI;
class Transform;
class World;

// Lays out the settings panel over `canvas`, hidden.
class SettingBuilder {
public:
    static SettingUI& Build(World& world, Transform& canvas);
};

}  // namespace sparvo
