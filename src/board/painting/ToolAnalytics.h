#pragma once

#include <string>

#include "catalog/ItemData.h"

namespace sparvo {

// What the find tool, the magic wand, the treasure chest and the random reward report to the
// analytics. Tools are "find" and "brush"; a grant names where it came from ("prop", "random",
// "gift", "normal") and how many charges it brought.
class ToolAnalytics {
public:
    virtual ~ToolAnalytics() = default;

    // A tool used on the picture being painted.
    virtual void ToolUsed(const std::string& /*tool*/, const ItemData& /*item*/) {}
    // The player's charges of a tool after they changed.
    virtual void ToolCount(const std::string& /*tool*/, int /*count*/) {}
    virtual void ChargesGranted(const std::string& /*tool*/, const std::string& /*picName*/,
                                const std::string& /*from*/, int /*number*/) {}
    // The chest filled up (the n-th time), and the chest opened (the n-th time).
    virtual void ChestReady(int /*times*/) {}
    virtual void ChestOpened(int /*times*/) {}
};

}  // namespace sparvo
