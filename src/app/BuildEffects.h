#pragma once

namespace sparvo {

class GamingUI;
class World;

// The painting screen's banners, bursts and their motion.
void BuildEffects(World& world, GamingUI& screen);

}  // namespace sparvo
