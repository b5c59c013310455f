#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sparvo {

class WorkItem;

// One row of the works grid: its cells, in order.
class WorkListItem : public Behaviour<WorkListItem> {
public:
    std::vector<Ref<WorkItem>> workItems;
    int left = 1;
    bool initialised = false;

    // As a catalog row: on a narrow screen lower, with smaller cells pulled in by turns.
    void Init(bool isNarrowScreen);
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace sparvo
