/*
 * Turns events, user properties and attribution tokens into host calls, writing property maps as
 * JSON text first.
 */
#include "services/Analytics.h"

#include "platform/engine/Log.h"
#include "platform/host/Host.h"
#include "platform/host/HostBridge.h"

namespace sparvo {

void Analytics::InitReYunSDK(const std::string& appKey, const std::string& channelId) {
    if (Host* host = HostBridge::Current()) host->InitReyun(appKey, channelId);
}

void Analytics::LogReYunEvent(const std::string& eventToken) {
    Host* host = HostBridge::Current();
    if (host && !eventToken.empty()) host->SetTrackingEvent(eventToken);
}

void Analytics::SetThinkTrackEvent(const std::string& eventName, OrderedJson* dict) {
    // The text is made and the map emptied before the host is checked, so the map is cleared even
    // when nothing is sent. A null map is sent as "null".
    const std::string json = dict ? JsonText::Write(*dict) : "null";
    if (dict) *dict = OrderedJson::object();
    Host* host = HostBridge::Current();
    if (!host || eventName.empty()) return;
    Log::Info("SetThinkTrackEvent:", eventName, "\nParams:", json);
    host->LogThinkingDataEvent(eventName, json);
}

void Analytics::SetThinkUser(OrderedJson* dict) {
    Host* host = HostBridge::Current();
    // Here the check comes first, so without a host the map keeps its properties.
    if (!host || !dict) return;
    const std::string json = JsonText::Write(*dict);
    *dict = OrderedJson::object();
    host->SetThinkingDataUserProperty(json);
}

std::string Analytics::getThinkDataDistinctId() {
    Host* host = HostBridge::Current();
    return host ? host->GetThinkingDataDistinctId() : std::string();
}

std::string Analytics::AppKeyFor(const std::string& channel, const std::string& key,
                                 const std::string& markedKey, const std::string& marker) {
    // An empty marker would be found in every channel name, so it is ruled out first and gives the
    // plain key.
    return !marker.empty() && channel.find(marker) != std::string::npos ? markedKey : key;
}

}  // namespace sparvo
