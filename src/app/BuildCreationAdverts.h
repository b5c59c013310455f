#pragma once

namespace sparvo {

class World;

// The creation screen's adverts over the process's advert policy.
void BuildCreationAdverts(World& world);

}  // namespace sparvo
