#include "services/ServiceTexts.h"

#include "platform/engine/World.h"
#include "presentation/Texts.h"

namespace sparvo {

std::string ServiceText(World& world, const std::string& id, const std::string& chinese) {
    std::string text = world.Use<Texts>().Localize(id);
    return text.empty() ? chinese : text;
}

}  // namespace sparvo
