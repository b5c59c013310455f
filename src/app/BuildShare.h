#pragma once

namespace sparvo {

class GamingUI;
class Transform;
class World;
struct LaunchOptions;

// The share screen and the replay recorder of the game scene; with the effect editor on, the
// authors' recording buttons on the painting screen too. Returns the share screen's component.
class BuildShare {
public:
    static class ShareCanvas& Build(World& world, Transform& canvas, GamingUI& gaming,
                                    const LaunchOptions* launch);
};

}  // namespace sparvo
