/*
 * Divides the display's width by its height and sorts the result at 0.6 and 0.5; a display without
 * height counts as 0.5625, neither pad nor narrow.
 */
#include "menus/ScreenShape.h"

#include "platform/engine/World.h"
#include "platform/render/Display.h"

namespace sparvo {

float ScreenShape::Aspect(World& world) {
    const Display& display = world.Service<Display>();
    if (display.height <= 0) return 0.5625f;
    return static_cast<float>(display.width) / static_cast<float>(display.height);
}

bool ScreenShape::IsPad(World& world) {
    return Aspect(world) >= 0.6f;
}

bool ScreenShape::IsNarrowScreen(World& world) {
    return Aspect(world) < 0.5f;
}

}  // namespace sparvo
