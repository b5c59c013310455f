#pragma once

#include <string>

#include "platform/codec/Json.h"

namespace sparvo {

// Page-structured task events to the host.
class VkAnalytics {
public:
    static void LogTaskEventWithPageNew(const std::string& page, const std::string& container,
                                        const std::string& action, bool status,
                                        const OrderedJson& items);
};

}  // namespace sparvo
