#pragma once

#include <string>

#include "creation/CreationItemData.h"

namespace sparvo {

// What the creation screen asks of the creation list: to list a saved creation (replacing the
// entry of the same name, else in front) and whether the edited creation was started fresh.
class CreationGallery {
public:
    virtual ~CreationGallery() = default;

    virtual void AddUserCreationList(const CreationItemData& /*item*/) {}
    virtual bool Lists(const std::string& /*name*/) const { return false; }
    virtual void RefreshCreationGallery() {}
    virtual bool IsNew() const { return false; }
};

}  // namespace sparvo
