#pragma once

#include <string>

namespace sparvo {

class World;

// A text of the services' panels in the player's language, or the given Chinese text while the
// table has none for its id.
std::string ServiceText(World& world, const std::string& id, const std::string& chinese);

}  // namespace sparvo
