#pragma once

namespace sparvo {

class World;

// The shape of the screen the menu is shown on, from the world's display.
class ScreenShape {
public:
    // Width over height of at least 0.6: three cells a row.
    static bool IsPad(World& world);
    // Width over height below 0.5: rows are pulled in.
    static bool IsNarrowScreen(World& world);
    static float Aspect(World& world);
};

}  // namespace sparvo
