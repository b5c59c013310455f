#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/host/Host.h"

namespace sparvo {

class World;
class Settings;
class DesktopHostOverlay;

// The host on a desktop, real where a desktop can be. Adverts are a built-in test advert: a
// full-screen card with a countdown and a close button that sends the events a real advert SDK
// sends, in the same order (settings "adNoFill", "adFillDelay", "adCloseEarly", "adDuration");
// a bottom banner strip; a splash card. Analytics records go as JSON lines to
// "analytics.jsonl" in the data folder. Saving to the album copies into the pictures folder;
// sharing hands the file to the desktop's opener and says where it is in a toast. Permissions
// are always granted.
class DesktopHost : public Host {
public:
    static constexpr const char* kAdvertReceiver = "AdsManager";

    DesktopHost(World& world, const Settings& settings, std::filesystem::path dataFolder);
    ~DesktopHost() override;

    std::string InitAds() override;
    void LoadSplash(bool preload) override;
    void ShowSplash() override;
    void ShowBanner(bool top) override;
    void HideBanner() override;
    bool HasInterstitial() override;
    bool HasRewardVideo() override;
    void ShowInterstitial(const std::string& placement) override;
    void ShowRewardVideo(const std::string& placement) override;
    void ShowAppDialog(bool on) override;

    void OnPermissionGranted() override {}
    void CheckStoreVersion() override;
    void CheckDownloadVersion() override;
    void StartAppShop() override;
    std::string VersionName() override;
    std::string PackageName() override;
    void SaveToAlbum(const std::string& callbackObject, const std::string& callbackMethod,
                     const std::string& filePath, MediaKind kind) override;

    void InitReyun(const std::string& appKey, const std::string& channel) override;
    void SetTrackingEvent(const std::string& token) override;
    void LogThinkingDataEvent(const std::string& name, const std::string& propertiesJson) override;
    void SetThinkingDataUserProperty(const std::string& propertiesJson) override;
    std::string GetThinkingDataDistinctId() override;
    void LogTaskEventWithPage(const std::string& page, const std::string& container,
                              const std::string& action, bool status,
                              const std::string& itemsJson) override;

    std::string GetChannelName() override;
    std::string GetVerName() override;
    int GetVersionCode() override;
    void ShowToast(const std::string& text) override;
    void ShareNative(const std::string& callbackObject, const std::string& callbackMethod,
                     const std::string& filePath, const std::string& title) override;

    // Where album copies go: $XDG_PICTURES_DIR (or the user-dirs entry, or ~/Pictures) +
    // "Sparvo".
    static std::filesystem::path PicturesFolder();
    const std::filesystem::path& analyticsFile() const { return analyticsFile_; }
    DesktopHostOverlay& overlay();

private:
    void Record(const std::string& call, const std::string& name, const std::string& json);
    static std::filesystem::path FreeAlbumName(const std::filesystem::path& folder,
                                               const std::filesystem::path& name);

    World& world_;
    const Settings& settings_;
    std::filesystem::path dataFolder_;
    std::filesystem::path analyticsFile_;
    Ref<DesktopHostOverlay> overlay_;
    std::string albumCopy_;  // the last album copy, told with the game's next toast
    double albumCopyAt_ = 0;
};

}  // namespace sparvo
