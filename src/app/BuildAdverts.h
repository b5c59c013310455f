#pragma once

namespace sparvo {

class Settings;
class World;

// The advert policy, once per process and kept across scene loads; the setting "ads" is the
// player's own advert switch (off unless set to 1).
void BuildAdverts(World& world, const Settings& settings);

}  // namespace sparvo
