#pragma once

#include <string>

namespace sparvo {

// What the screens report of the rewards they offer: a reward button pressed (before the
// readiness check; "event_6" and "reward_request") and a reward granted ("reward_show", its
// first-time event and the reward counter). Positions are "template", "prop", "brush",
// "random", "gift", "texture", "creat_new", "import_bg"; the first-time event names the
// texture reward "textrue".
class RewardEvents {
public:
    virtual ~RewardEvents() = default;

    virtual void RewardRequested(const std::string& /*position*/) {}
    virtual void RewardShown(const std::string& /*position*/,
                             const std::string& /*firstTimePosition*/) {}
};

}  // namespace sparvo
