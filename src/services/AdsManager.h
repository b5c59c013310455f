#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/SplashAdvertPolicy.h"
#include "catalog/screens/AdvertBridge.h"
#include "platform/engine/Event.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/host/Host.h"

namespace sparvo {

// The advert bridge: calls the host's adverts and turns the host's messages into class-wide
// events. The host sends to the object named "AdsManager": Callback(event name),
// ImpressionCallback(JSON), ReyunAttributionCallback(JSON), AnalyticsCallback(network) and
// GetIDCallback(id).
class AdsManager : public QoSingleMono<AdsManager> {
public:
    enum class MediaType { Picture = 0, Video = 1 };

    static inline bool isInitAdsSucceed = false;

    // Every advert event the host may send, each with its own event.
    static const std::vector<std::string>& EventNames();
    // The event raised for one advert event name ("REWARD_COMPLETE", ...).
    static Event<>& On(std::string_view eventName);
    static inline Event<const std::string&> onAnyCallback;
    static inline Event<const std::string&> onImpression;
    static inline Event<const std::string&> onReyunAttribution;
    static inline Event<const std::string&> onAnalyticsNetwork;
    static inline Event<const std::string&> onGetId;

    static void InitAds();
    static void LoadSplash(bool preload);
    static void ShowSplash();
    static void ShowBanner();
    static void DestoryBanner();
    static bool HasInterstitial();
    static bool HasRewardVideo();
    static void ShowInterstitial(const std::string& placement);
    static void ShowRewardVideo(const std::string& placement);
    static void SetDownloadDialog(bool on);
    static void OnPermissionGranted();
    static void CheckStoreVersion();
    static void CheckDownloadVersion();
    static void StartAppShop();
    static std::string VersionName();
    static std::string PackageName();
    // Copies a file into the album; the named object's method receives "0" or "2".
    static void SaveMedia(const std::string& callbackObject, const std::string& callbackMethod,
                          const std::string& path, MediaType type);

    // The attribution SDK's app key (a setting); without one the SDK is not started.
    std::string reyunAppKey;

    void Awake() override;
    // Tells the host the permissions are granted, starts the attribution SDK, keeps the version
    // and channel of the first start and reports them.
    void Start() override;
    void OnDestroy() override;
    bool ReceiveMessage(std::string_view name, const std::any& arg) override;

    // A host message as the host delivers it (tests and the host call this).
    static void Callback(const std::string& eventName);

private:
    // The host calls the screens make, answered through the class-wide operations.
    struct ScreenCalls : AdvertBridge {
        void SetDownloadDialog(bool on) override { AdsManager::SetDownloadDialog(on); }
        void CheckStoreVersion() override { AdsManager::CheckStoreVersion(); }
        void CheckDownloadVersion() override { AdsManager::CheckDownloadVersion(); }
    };
    // The start-up loader's splash decision: the remote switches and the splash events. The
    // handlers it is given last as long as this bridge.
    struct SplashCalls : SplashAdvertPolicy {
        ~SplashCalls() override;
        bool shouldShowADS() const override;
        int splash_first() const override;
        bool isInitAdsSucceed() const override { return AdsManager::isInitAdsSucceed; }
        void LoadSplash(bool show) override { AdsManager::LoadSplash(show); }
        void ShowSplash() override { AdsManager::ShowSplash(); }
        void OnInitAdsSucceed(std::function<void()> handler) override;
        void OnSplashLoaded(std::function<void()> handler) override;
        void OnSplashLoadedFailed(std::function<void()> handler) override;

    private:
        void Keep(std::string_view eventName, std::function<void()> handler);
        std::vector<std::pair<std::string, int>> subscriptions_;
    };
    ScreenCalls screenCalls_;
    SplashCalls splashCalls_;
};

}  // namespace sparvo
