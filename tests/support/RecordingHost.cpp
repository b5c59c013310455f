/*
 * Searches the recorded calls: Called wants the whole entry, arguments included, while Count
 * accepts every entry that starts with the prefix.
 */
#include "support/RecordingHost.h"

#include <algorithm>

namespace sparvo::testing {

bool RecordingHost::Called(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

int RecordingHost::Count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(
        calls.begin(), calls.end(), [&](const std::string& c) { return c.starts_with(prefix); }));
}

}  // namespace sparvo::testing
