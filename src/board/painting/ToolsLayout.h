#pragma once

namespace sparvo {

class GamingRewards;
class GamingTools;
class GamingUI;
class World;

// The find tool, the magic wand, the chest and the random reward as laid out on the painting
// screen: their badges, tips, marker, mask, countdown ring, prize picture and reward templates,
// over the buttons the screen's layout already holds, with the two components that run them.
class ToolsLayout {
public:
    struct Built {
        GamingTools& tools;
        GamingRewards& rewards;
    };
    static Built Build(World& world, GamingUI& screen);
};

}  // namespace sparvo
