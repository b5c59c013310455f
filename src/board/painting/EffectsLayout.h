#pragma once

namespace sparvo {

class GameObject;
class GamingEffects;
class GamingUI;
class World;

// The painting screen's banners and bursts, laid over the screen: the start banner, the
// completion banner with its turning rays and glitter, and the bursts that follow it.
class EffectsLayout {
public:
    struct Built {
        GamingEffects& effects;
        GameObject& rays;  // behind the completion banner, for something to turn it
    };
    static Built Build(World& world, GamingUI& screen);
};

}  // namespace sparvo
