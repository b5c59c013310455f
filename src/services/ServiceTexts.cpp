/*
 * Looks up panel texts by id through the world's Texts service.
 */
#include "services/ServiceTexts.h"

#include "platform/engine/World.h"
#include "presentation/Texts.h"

namespace sparvo {

std::string ServiceText(World& world, const std::string& id) {
    return world.Use<Texts>().Localize(id);
}

}  // namespace sparvo
