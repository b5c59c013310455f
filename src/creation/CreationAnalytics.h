#pragma once

#include <string>

#include "creation/CreationItemData.h"

namespace sparvo {

// What the creation screen, its photo import and the creation list report to the analytics.
class CreationAnalytics {
public:
    virtual ~CreationAnalytics() = default;

    // A step without details: "canvas_creat", "canvas_creat_success", "canvas_bg",
    // "canvas_bg_success", "canvas_finish", "canvas_share", "canvas_save", "canvas_delete".
    virtual void Step(const std::string& /*event*/) {}
    // Leaving the creation screen from the board ("game") or from its share page ("share").
    virtual void Back(const std::string& /*position*/) {}
    // A creation finished; `rewardCanvas` when its canvas was won with an advert.
    virtual void Complete(const CreationItemData& /*item*/, bool /*rewardCanvas*/, bool /*isNew*/) {
    }
    // The list changed: how many creations it holds, and how many sequins they have together.
    virtual void ListCounts(int /*creations*/, int /*sequins*/) {}
};

}  // namespace sparvo
