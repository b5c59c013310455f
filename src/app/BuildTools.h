#pragma once

namespace sparvo {

class GamingUI;
class World;

// The painting screen's tools and rewards, and the board camera's moves they make.
void BuildTools(World& world, GamingUI& screen);

}  // namespace sparvo
