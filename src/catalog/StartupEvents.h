#pragma once

#include <string>

namespace sparvo {

// The analytics reports of the start-up and the daily update.
class StartupEvents {
public:
    virtual ~StartupEvents() = default;

    // An attribution event ("event_2": the splash requested, "event_12": the second day).
    virtual void LogReYunEvent(const std::string& /*name*/) {}
    // The video-list test group drawn at the first fetch.
    virtual void AB_0510_videolist(const std::string& /*group*/) {}
    // A pool template drawn that is in none of the day's lists: "test_template_show".
    virtual void Test_template_showDic(const std::string& /*picName*/) {}
};

}  // namespace sparvo
