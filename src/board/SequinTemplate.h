#pragma once

namespace sparvo {

class GameObject;
class World;

// The sequin object that boards copy, built as the scene holds it: the dot (sprite renderer,
// SequinDot, Sequin) with three children: the sequin sprite (hidden until painted), the star
// glint (inactive) and the burst particle system (inactive). The template itself stays inactive.
// The three children are left out of copies: each board sequin makes its own from them when it
// first uses one.
class SequinTemplate {
public:
    static GameObject& Build(World& world, int look = 1);
    // The board's drawing bands, back to front.
    static void ConfigureSortingLayers();
};

}  // namespace sparvo
