/*
 * Lays out the painting screen's effects and sets the rays turning about the z axis.
 */
#include "app/BuildEffects.h"

#include "board/painting/EffectsLayout.h"
#include "platform/engine/GameObject.h"
#include "view/SelfRotate.h"

namespace sparvo {

namespace {

// A full turn takes 360 / 24 = 15 seconds.
constexpr float kRaysDegreesPerSecond = -24;

}  // namespace

void BuildEffects(World& world, GamingUI& screen) {
    const EffectsLayout::Built built = EffectsLayout::Build(world, screen);
    built.rays.AddComponent<SelfRotate>().rotateSpeed = {0, 0, kRaysDegreesPerSecond};
}

}  // namespace sparvo
