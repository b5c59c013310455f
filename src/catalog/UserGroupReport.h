#pragma once

#include <string>

namespace sparvo {

// Reports the player's drawn A/B group, as the analytics' user property "user_group".
class UserGroupReport {
public:
    virtual ~UserGroupReport() = default;

    virtual void ReportUserGroup(const std::string& /*group*/) {}
};

}  // namespace sparvo
