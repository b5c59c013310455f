#pragma once

#include <string>

#include "catalog/ItemData.h"

namespace sparvo {

// What the painting screen asks of the works list.
class PaintingWorks {
public:
    virtual ~PaintingWorks() = default;

    // The works, or null without a works list.
    virtual const ItemList* ColoringItems() const { return nullptr; }
    virtual void AddWorkData(const ItemData& /*item*/) {}
    virtual void RefreshWorkGallery() {}
    virtual void ReduceWorkData(const std::string& /*picName*/) {}
};

}  // namespace sparvo
