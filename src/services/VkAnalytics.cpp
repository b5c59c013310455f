/*
 * Hands a task event to the current host, its items written as JSON; with no host the event is
 * dropped, and empty items go out as an empty string.
 */
#include "services/VkAnalytics.h"

#include "platform/engine/Log.h"
#include "platform/host/Host.h"
#include "platform/host/HostBridge.h"

namespace sparvo {

void VkAnalytics::LogTaskEventWithPageNew(const std::string& page, const std::string& container,
                                          const std::string& action, bool status,
                                          const OrderedJson& items) {
    Host* host = HostBridge::Current();
    if (!host) return;
    const std::string json = items.empty() ? std::string() : JsonText::Write(items);
    host->LogTaskEventWithPage(page, container, action, status, json);
}

}  // namespace sparvo
