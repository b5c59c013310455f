#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sparvo {

class Item;

// One row of the template grid: its cells, in order.
class ListItem : public Behaviour<ListItem> {
public:
    static constexpr float kNarrowRowShrink = 70;
    static constexpr float kNarrowCellScale = 0.85f;
    static constexpr float kNarrowCellShift = 40;

    std::vector<Ref<Item>> items;
    int left = 1;
    bool initialised = false;

    // On a narrow screen the row is lower and its cells smaller, pulled in by turns.
    void Init(bool isNarrowScreen);
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace sparvo
