#pragma once

#include <string>

#include "catalog/ItemData.h"

namespace sparvo {

// What the share screen reports to the analytics.
class ShareAnalytics {
public:
    virtual ~ShareAnalytics() = default;
    // The picture shared or saved to the album: "image", "video" or "gif".
    virtual void Share(const ItemData& /*item*/, const std::string& /*kind*/) {}
    virtual void Save(const ItemData& /*item*/, const std::string& /*kind*/) {}
    // The player continues to the menu after this many seconds on the share screen.
    virtual void Continue(const ItemData& /*item*/, float /*secondsShown*/) {}
    virtual void ChangeShareTheme() {}
};

}  // namespace sparvo
