#pragma once

#include <string>

namespace sparvo {

// What the look switcher reports to the analytics. `position` is "editor", "share" or empty.
class LookAnalytics {
public:
    virtual ~LookAnalytics() = default;

    // A look put on the board: its short id in lower case, and "reward" or "free"; with it the
    // count of the player's look changes goes up.
    virtual void ChangeSequin(const std::string& /*position*/, const std::string& /*picName*/,
                              const std::string& /*look*/, const std::string& /*kind*/) {}
    // The switcher opened.
    virtual void ClickChangeSequin(const std::string& /*position*/,
                                   const std::string& /*picName*/) {}
};

}  // namespace sparvo
