#pragma once

#include <string>

namespace sparvo {

class World;

// A text of the services' panels in the player's language.
std::string ServiceText(World& world, const std::string& id);

}  // namespace sparvo
