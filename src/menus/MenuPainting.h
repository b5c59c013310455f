#pragma once

#include <string>

#include "catalog/ItemData.h"

namespace sparvo {

// The painting screen as the menu opens a template on it. Without one registered the menu opens
// templates on the game's painting screen.
class MenuPainting {
public:
    virtual ~MenuPainting() = default;

    // Opens the template's document; false when there is no painting screen to open it on.
    virtual bool OpenTemplate(const ItemData& /*item*/, const std::string& /*document*/) {
        return false;
    }
};

}  // namespace sparvo
