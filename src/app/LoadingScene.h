#pragma once

namespace sparvo {

class World;

// The loading scene: the splash picture with the play-time notice, the services kept for the
// whole process (adverts, remote configuration, resource manager) and the start-up loader, which
// fetches and merges the day's catalog and then lets the game scene in.
void BuildLoadingScene(World& world);

}  // namespace sparvo
