/*
 * Passes advert, store and album calls to the current host and spreads the host's messages as
 * events. Messages arrive through ReceiveMessage, which turns the argument into text and raises
 * the matching event; advert event names go through Callback, which also keeps isInitAdsSucceed up
 * to date. The calls to the host do nothing, or answer false or an empty string, when there is no
 * host. While it lives, the object also offers the world two small bridges, one for the screens
 * and one for the start-up loader.
 */
#include "services/AdsManager.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/host/HostBridge.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/Analytics.h"
#include "services/AndroidConfig.h"
#include "services/GPAdsManager.h"
#include "services/TrackThinkEvent.h"

namespace sparvo {

namespace {

std::map<std::string, Event<>, std::less<>>& Events() {
    // Built on first use and shared by the whole class, so subscriptions don't depend on a live
    // AdsManager object.
    static std::map<std::string, Event<>, std::less<>> events;
    return events;
}

// Accepts a std::string or a C string. An argument of any other type becomes empty text, which
// Callback then ignores as an unknown name.
std::string TextOf(const std::any& arg) {
    if (auto* s = std::any_cast<std::string>(&arg)) return *s;
    if (auto* c = std::any_cast<const char*>(&arg)) return *c;
    return {};
}

}  // namespace

const std::vector<std::string>& AdsManager::EventNames() {
    // Built once from prefix and suffix, for example "REWARD_" and "COMPLETE". Callback drops a
    // name that is not in this list, so a new host event has to be added here before it can reach
    // a subscriber.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all{"INIT_SUCCEED", "INIT_FAIL"};
        for (const char* e : {"REQUEST", "LOADED", "FAILED", "IMPRESSION"})
            all.push_back(std::string("SPLASH_") + e);
        for (const char* e : {"IMPRESSION", "CLICK", "FAILED"})
            all.push_back(std::string("BANNER_") + e);
        for (const char* e : {"REQUESTING", "LOADED", "FAILED", "OPEN", "CLOSE", "CLICK"}) {
            all.push_back(std::string("INTERSTITIAL_") + e);
        }
        for (const char* e : {"REQUESTING", "LOADED", "FAILED", "OPEN", "CLOSE", "PLAY_ERROR",
                              "COMPLETE", "CLICK"}) {
            all.push_back(std::string("REWARD_") + e);
        }
        return all;
    }();
    return names;
}

Event<>& AdsManager::On(std::string_view eventName) {
    // Creates the event at the first request, whether a subscriber or Callback asks first. The map
    // never moves its entries, so a returned reference stays good as others are added. A name
    // outside EventNames() gets an event too, but Callback never raises it.
    return Events()[std::string(eventName)];
}

void AdsManager::OnDestroy() {
    world().Withdraw<AdvertBridge>(screenCalls_);
    world().Withdraw<SplashAdvertPolicy>(splashCalls_);
}

void AdsManager::Awake() {
    QoSingleMono<AdsManager>::Awake();
    world().Provide<AdvertBridge>(screenCalls_);
    world().Provide<SplashAdvertPolicy>(splashCalls_);
}

AdsManager::SplashCalls::~SplashCalls() {
    // The events are static and outlive this object, so handlers left subscribed would still be
    // called after the bridge has gone.
    for (const auto& [eventName, id] : subscriptions_) On(eventName).Unsubscribe(id);
}

bool AdsManager::SplashCalls::shouldShowADS() const {
    return GPAdsManager::AdvertsOn();
}

int AdsManager::SplashCalls::splash_first() const {
    const AndroidConfig* config = AndroidConfig::Instance();
    // Without a configuration object the answer is 0.
    return config ? config->splash_first : 0;
}

void AdsManager::SplashCalls::Keep(std::string_view eventName, std::function<void()> handler) {
    // Keeps the name beside the id because the destructor needs both: the name finds the event,
    // the id the handler in it.
    subscriptions_.emplace_back(std::string(eventName),
                                On(eventName).Subscribe(std::move(handler)));
}

void AdsManager::SplashCalls::OnInitAdsSucceed(std::function<void()> handler) {
    Keep("INIT_SUCCEED", std::move(handler));
}

void AdsManager::SplashCalls::OnSplashLoaded(std::function<void()> handler) {
    Keep("SPLASH_LOADED", std::move(handler));
}

void AdsManager::SplashCalls::OnSplashLoadedFailed(std::function<void()> handler) {
    Keep("SPLASH_FAILED", std::move(handler));
}

void AdsManager::Callback(const std::string& eventName) {
    const auto& names = EventNames();
    if (std::find(names.begin(), names.end(), eventName) == names.end())
        return;  // others are ignored
    // Set before any event is raised, so a handler that reads isInitAdsSucceed sees the new state.
    // Handlers of onAnyCallback run before those of the single event.
    if (eventName == "INIT_SUCCEED") isInitAdsSucceed = true;
    if (eventName == "INIT_FAIL") isInitAdsSucceed = false;
    onAnyCallback.Invoke(eventName);
    On(eventName).Invoke();
}

bool AdsManager::ReceiveMessage(std::string_view name, const std::any& arg) {
    const std::string text = TextOf(arg);
    if (name == "Callback") {
        Callback(text);
    } else if (name == "ImpressionCallback") {
        onImpression.Invoke(text);
    } else if (name == "ReyunAttributionCallback") {
        onReyunAttribution.Invoke(text);
    } else if (name == "AnalyticsCallback") {
        onAnalyticsNetwork.Invoke(text);
    } else if (name == "GetIDCallback") {
        onGetId.Invoke(text);
    } else {
        // Tells the sender that the message was not one of these five.
        return false;
    }
    return true;
}

void AdsManager::InitAds() {
    Host* host = HostBridge::Current();
    if (!host) {
        Log::Error("聚合初始化异常");
        return;
    }
    const std::string result = host->InitAds();
    // Any answer but "INIT_SUCCEED" clears the flag. Only the flag is set here; subscribers to
    // INIT_SUCCEED hear of it when the host sends that name to Callback.
    isInitAdsSucceed = result == "INIT_SUCCEED";
}

void AdsManager::Start() {
    Host* host = HostBridge::Current();
    if (!host) return;
    host->OnPermissionGranted();
    const std::string channel = host->GetChannelName();
    if (!reyunAppKey.empty()) Analytics::InitReYunSDK(reyunAppKey, channel);
    const std::string version = host->GetVerName();
    // Written only while the key is absent, so after an update from 1.0 to 1.1 the install version
    // still reads 1.0. The channel below is kept the same way.
    if (!PlayerPrefs::HasKey("install_version")) PlayerPrefs::SetString("install_version", version);
    if (!PlayerPrefs::HasKey("install_channel_name"))
        PlayerPrefs::SetString("install_channel_name", channel);
    if (TrackThinkEvent* events = TrackThinkEvent::Instance()) {
        // VersionCode takes the version name and BuildVersion the host's version code.
        events->VersionCode(version);
        events->BuildVersion(host->GetVersionCode());
        events->ChannelName(channel);
    }
    PlayerPrefs::Save();
}

void AdsManager::LoadSplash(bool preload) {
    if (Host* host = HostBridge::Current()) host->LoadSplash(preload);
}
void AdsManager::ShowSplash() {
    if (Host* host = HostBridge::Current()) host->ShowSplash();
}
void AdsManager::ShowBanner() {
    if (Host* host = HostBridge::Current()) host->ShowBanner(false);
}
void AdsManager::DestoryBanner() {
    if (Host* host = HostBridge::Current()) host->HideBanner();
}
bool AdsManager::HasInterstitial() {
    Host* host = HostBridge::Current();
    return host && host->HasInterstitial();
}
bool AdsManager::HasRewardVideo() {
    Host* host = HostBridge::Current();
    return host && host->HasRewardVideo();
}
void AdsManager::ShowInterstitial(const std::string& placement) {
    if (Host* host = HostBridge::Current()) host->ShowInterstitial(placement);
}
void AdsManager::ShowRewardVideo(const std::string& placement) {
    if (Host* host = HostBridge::Current()) host->ShowRewardVideo(placement);
}
void AdsManager::SetDownloadDialog(bool on) {
    if (Host* host = HostBridge::Current()) host->ShowAppDialog(on);
}
void AdsManager::OnPermissionGranted() {
    if (Host* host = HostBridge::Current()) host->OnPermissionGranted();
}
void AdsManager::CheckStoreVersion() {
    if (Host* host = HostBridge::Current()) host->CheckStoreVersion();
}
void AdsManager::CheckDownloadVersion() {
    if (Host* host = HostBridge::Current()) host->CheckDownloadVersion();
}
void AdsManager::StartAppShop() {
    if (Host* host = HostBridge::Current()) host->StartAppShop();
}
std::string AdsManager::VersionName() {
    Host* host = HostBridge::Current();
    return host ? host->VersionName() : std::string();
}
std::string AdsManager::PackageName() {
    Host* host = HostBridge::Current();
    return host ? host->PackageName() : std::string();
}
void AdsManager::SaveMedia(const std::string& callbackObject, const std::string& callbackMethod,
                           const std::string& path, MediaType type) {
    // Without a host nothing is copied and no answer is sent from here. A type other than Video is
    // saved as a picture.
    if (Host* host = HostBridge::Current()) {
        host->SaveToAlbum(
            callbackObject, callbackMethod, path,
            type == MediaType::Video ? Host::MediaKind::Video : Host::MediaKind::Picture);
    }
}

}  // namespace sparvo
