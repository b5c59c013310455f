#pragma once

#include <string>

#include "platform/codec/Json.h"

namespace sparvo {

// Analytics records (events, user properties, attribution tokens) to the host. Property maps
// are JSON objects in insertion order; a send clears the map it was given, so that the same map
// can be filled again. Each does nothing without a host.
class Analytics {
public:
    static void InitReYunSDK(const std::string& appKey, const std::string& channelId);
    static void LogReYunEvent(const std::string& eventToken);
    static void SetThinkTrackEvent(const std::string& eventName, OrderedJson* dict);
    static void SetThinkUser(OrderedJson* dict);
    static std::string getThinkDataDistinctId();
    // The app key for a channel: the marked key when the channel's name holds the marker.
    static std::string AppKeyFor(const std::string& channel, const std::string& key,
                                 const std::string& markedKey, const std::string& marker);
};

}  // namespace sparvo
