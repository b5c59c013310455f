/*
 * Forwards each request to the current host and copes with there being none: texts come back
 * empty, the version code is 0, and toasts and sharing do nothing. The channel and version names
 * are kept in static strings shared by the whole process.
 */
#include "services/CommonUtils.h"

#include "platform/engine/Log.h"
#include "platform/host/Host.h"
#include "platform/host/HostBridge.h"

namespace sparvo {

namespace {
std::string& CachedChannel() {
    static std::string channel;
    return channel;
}
std::string& CachedVersion() {
    static std::string version;
    return version;
}
}  // namespace

std::string CommonUtils::GetChannelName() {
    // Empty means "not known yet", so a call made before a host exists does not fix an empty name;
    // the next call asks again.
    if (!CachedChannel().empty()) return CachedChannel();
    Host* host = HostBridge::Current();
    if (host) CachedChannel() = host->GetChannelName();
    return CachedChannel();
}

std::string CommonUtils::GetVerName() {
    if (!CachedVersion().empty()) return CachedVersion();
    Host* host = HostBridge::Current();
    if (host) CachedVersion() = host->GetVerName();
    return CachedVersion();
}

int CommonUtils::GetVersionCode() {
    Host* host = HostBridge::Current();
    return host ? host->GetVersionCode() : 0;
}

void CommonUtils::ShowToast(const std::string& text) {
    if (Host* host = HostBridge::Current()) host->ShowToast(text);
}

void CommonUtils::ShareNative(const std::string& callbackObject, const std::string& callbackMethod,
                              const std::string& path, const std::string& title) {
    if (Host* host = HostBridge::Current())
        host->ShareNative(callbackObject, callbackMethod, path, title);
}

// Clearing is enough to make the next getters ask the host again.
void CommonUtils::ForgetCachedFacts() {
    CachedChannel().clear();
    CachedVersion().clear();
}

}  // namespace sparvo
