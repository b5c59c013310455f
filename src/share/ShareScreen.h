#pragma once

namespace sparvo {

class ShareCanvas;
class Transform;
class World;

// The share screen as laid out in the game scene over a 1080 x 1920 canvas: the theme and look
// buttons at the top, the reset-view button while the view is moved, the bar of save, GIF, share
// and replay buttons with its panel of share targets, and continue.
class ShareScreen {
public:
    static ShareCanvas& Build(World& world, Transform& canvas);
};

}  // namespace sparvo
