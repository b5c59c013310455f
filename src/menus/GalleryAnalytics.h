#pragma once

#include <string>

#include "catalog/ItemData.h"

namespace sparvo {

// What the gallery, its pop-ups and the daily task report to the analytics.
class GalleryAnalytics {
public:
    virtual ~GalleryAnalytics() = default;

    // A template picked in the grid or continued from its pop-up; `rewardTemplate` is the type
    // the choice is reported with.
    virtual void ChooseTemplate(const ItemData& /*item*/, bool /*rewardTemplate*/) {}
    // The reward pop-up of a locked template shown or closed.
    virtual void RewardPopUp(bool /*shown*/) {}
    // The rating pop-up: "show", "click" or "close".
    virtual void Comment(const std::string& /*state*/) {}
    // The daily task: "task_show", "task_get_reward" or "task_go_click".
    virtual void Task(const std::string& /*event*/) {}
};

}  // namespace sparvo
