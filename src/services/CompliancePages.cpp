/*
 * Builds the addresses of the legal pages from a configurable server base and fixed paths. The two
 * privacy pages have a separate variant chosen by `Huawei()`.
 */
#include "services/CompliancePages.h"

namespace sparvo {

// Strips all trailing slashes, since each path brings its own leading one: a base ending in "//"
// still yields a single slash. A base that is empty or only slashes gives an empty string, not a
// bare path.
std::string CompliancePages::Join(const std::string& base, const char* path) {
    std::string address = base;
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address.empty() ? std::string() : address + path;
}

std::string CompliancePages::Privacy_policy() const {
    return Join(policyServer, Huawei() ? "/second/sparvo_coloring/privacy_policy_hw.html"
                                       : "/second/sparvo_coloring/Privacy_policy.html");
}

std::string CompliancePages::Privacy_policy_summary() const {
    return Join(policyServer,
                Huawei() ? "/second/sparvo_coloring/new/sparvo_privacy_policy_summary_hw.html"
                         : "/second/sparvo_coloring/new/sparvo_privacy_policy_summary.html");
}

std::string CompliancePages::Terms_of_use() const {
    return Join(policyServer, "/second/sparvo_coloring/Terms_of_use.html");
}

std::string CompliancePages::system_permissions() const {
    return Join(policyServer, "/second/sparvo_coloring/new/sparvo_system_permissions.html");
}

std::string CompliancePages::sdk_list() const {
    return Join(policyServer, "/second/sparvo_coloring/new/sdk_list.html");
}

std::string CompliancePages::children_privacy_statement() const {
    // This page is joined to `contentServer`, unlike the others. The "%27" is the URL-escaped
    // apostrophe of the file name.
    return Join(contentServer, "/resource/file/service_policy/children%27s_privacy_statement.html");
}

}  // namespace sparvo
