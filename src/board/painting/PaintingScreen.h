#pragma once

namespace sparvo {

class GamingUI;
class Transform;
class World;

// The painting screen as laid out in the game scene: the board's bars, the palette, the tools,
// the chest, the hint hand and their animations, over a 1080 x 1920 canvas.
class PaintingScreen {
public:
    static GamingUI& Build(World& world, Transform& canvas);
};

}  // namespace sparvo
