#pragma once

#include <string>

namespace sparvo {

// The addresses of the policy pages: the policy server's base address (or the content server's,
// for the children's privacy statement) followed by each page's path; Huawei channels (any
// channel whose name contains "Huawei") have their own privacy policy and summary.
struct CompliancePages {
    std::string policyServer;
    std::string contentServer;
    std::string channel;

    std::string Privacy_policy() const;
    std::string Privacy_policy_summary() const;
    std::string Terms_of_use() const;
    std::string system_permissions() const;
    std::string sdk_list() const;
    std::string children_privacy_statement() const;

private:
    bool Huawei() const { return channel.find("Huawei") != std::string::npos; }
    static std::string Join(const std::string& base, const char* path);
};

}  // namespace sparvo
