#pragma once

namespace sparvo {

class Transform;
class World;

// The services kept for the whole run (the analytics catalogue, the key events, the play-time
// regulation, the user level, the page opener), made once from the loading scene.
void BuildServices(World& world);
// The game scene's part of the services: the rating guide and the panels the regulation shows,
// over every screen.
void BuildServicePanels(World& world);

}  // namespace sparvo
