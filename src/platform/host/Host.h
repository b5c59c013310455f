#pragma once

#include <string>

namespace sparvo {

// The host layer around the game: the platform's adverts, analytics, channel and version facts,
// album, sharing and toasts. Its answers come back later as messages (HostMessages): advert
// events to the advert bridge, and "0" (done) or "2" (failed) to the object and method a save
// or a share named.
class Host {
public:
    enum class MediaKind { Picture = 0, Video = 1 };

    virtual ~Host() = default;

    // Adverts
    virtual std::string InitAds() = 0;  // "INIT_SUCCEED" or "INIT_FAIL"
    virtual void LoadSplash(bool preload) = 0;
    virtual void ShowSplash() = 0;
    virtual void ShowBanner(bool top) = 0;
    virtual void HideBanner() = 0;
    virtual bool HasInterstitial() = 0;
    virtual bool HasRewardVideo() = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual void ShowRewardVideo(const std::string& placement) = 0;
    virtual void ShowAppDialog(bool on) = 0;

    // The app
    virtual void OnPermissionGranted() = 0;
    virtual void CheckStoreVersion() = 0;
    virtual void CheckDownloadVersion() = 0;
    virtual void StartAppShop() = 0;
    virtual std::string VersionName() = 0;
    virtual std::string PackageName() = 0;
    virtual void SaveToAlbum(const std::string& callbackObject, const std::string& callbackMethod,
                             const std::string& filePath, MediaKind kind) = 0;

    // Analytics
    virtual void InitReyun(const std::string& appKey, const std::string& channel) = 0;
    virtual void SetTrackingEvent(const std::string& token) = 0;
    virtual void LogThinkingDataEvent(const std::string& name,
                                      const std::string& propertiesJson) = 0;
    virtual void SetThinkingDataUserProperty(const std::string& propertiesJson) = 0;
    virtual std::string GetThinkingDataDistinctId() = 0;
    virtual void LogTaskEventWithPage(const std::string& page, const std::string& container,
                                      const std::string& action, bool status,
                                      const std::string& itemsJson) = 0;

    // Tools
    virtual std::string GetChannelName() = 0;
    virtual std::string GetVerName() = 0;
    virtual int GetVersionCode() = 0;
    virtual void ShowToast(const std::string& text) = 0;
    virtual void ShareNative(const std::string& callbackObject, const std::string& callbackMethod,
                             const std::string& filePath, const std::string& title) = 0;
};

}  // namespace sparvo
