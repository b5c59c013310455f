#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/GetTextureCommand.h"
#include "catalog/ItemData.h"
#include "catalog/SequinMatAB.h"
#include "platform/engine/Event.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/engine/Routine.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Texture.h"
#include "platform/storage/AppFolders.h"
#include "presentation/Theme.h"
#include "presentation/ThemeSource.h"

namespace sparvo {

class WebClient;

// The resource manager, kept for the whole process and the only one of its kind (a second one
// destroys itself). It holds the player's look-and-feel switches, drawn once on the first run
// from the remote configuration (PlayerSwitchConfig) and kept in the preference store; the UI
// theme and its change event; a queue of thumbnail requests served one at a time; and the fetch
// of picture documents.
//
// A thumbnail is looked for as the template's progress picture, an own creation's picture or a
// downloaded copy in the cache, then among the shipped "Gary/" pictures, and last on the asset
// server. A picture document comes from the data folder for the player's own templates
// ("Photo" + number), else from the cache's "SVG" folder, the shipped "SVG/" documents or the
// asset server. Every download has a time-out; a download is kept in the cache only once
// it has arrived whole and reads, written atomically, and a kept copy that no longer reads is
// fetched again. A thumbnail that cannot be had shows the blank thumbnail, and the queue goes on.
class ResMgr : public QoSingleMono<ResMgr>, public ThemeSource {
public:
    using SvgCallback = std::function<void(std::optional<std::string>)>;

    static constexpr std::string_view kImagesPath = "/resource/sparvo/test/images/";
    static constexpr size_t kMaxThumbnailBytes = 4u << 20;
    static constexpr size_t kMaxDocumentBytes = 16u << 20;

    bool enterGameAds = true;
    SequinMatAB sequinMatAB = SequinMatAB::SequinA;
    bool autoToggle = true;
    bool autoColor = true;
    Theme theme = Theme::Black;
    bool shouldUseTwoFingersToMove = true;
    bool twoFingerMove = true;
    bool shareResetAB = false;
    bool firstInShowAds = false;
    bool cacheCompleteCanPlayVideo = false;               // set after every download
    Event<Theme> themeChange;                             // the theme to show now
    std::deque<GetTextureCommand> getTextureCommandList;  // the head is the one being served
    std::optional<Theme> tempTheme;  // shown over the stored theme (share screen)
    std::string urlPrefix;           // UrlPrefixFor(the "assetServer" setting)
    RoutineHandle ExecuteGetTextureCortine;
    RoutineHandle getTextureCourtine;

    // Set by the scene before the first request.
    AppFolders folders;  // data: progress and creation pictures; cache: downloads; shipped files
    WebClient* webClient = nullptr;  // the shared client; without one the manager makes its own
    TexturePtr blankThumbnail;       // a clear 2 x 2 picture unless set
    double thumbnailTimeoutSeconds = 10;
    double documentTimeoutSeconds = 4;

    // The folder of remote thumbnails and documents under the asset server's base address.
    static std::string UrlPrefixFor(std::string_view assetServer);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Queues the picture `templateName` for `thumbnailRawImage`. A request still waiting for the
    // same element takes the new name instead, so a recycled cell gets only its latest picture.
    void ReceiveGetTextureCommand(const std::string& templateName, Ref<RawImage> thumbnailRawImage);
    // A routine for the caller to start: the text of the template's picture document, or nothing
    // when it cannot be had, handed to `callback` unless the caller's routine was stopped first.
    Routine GetSVGContent(ItemData data, SvgCallback callback);
    // Fetch routines of this manager; a remote answer is cached under the address's file name.
    Routine RequestTexture(std::string url, Ref<RawImage> thumbnail);
    Routine RequestSVG(std::string url, SvgCallback callback);
    // The folder inside the cache folder, made when missing; empty (and logged) when it cannot be.
    std::filesystem::path GetFolderInTemp(std::string_view folderName) const;

    Theme LoadTheme();
    void SaveUserTheme(Theme value);
    // Toggles the stored theme and shows it.
    void SetUITheme();
    // Toggles the theme shown, storing nothing; ResetUITheme shows the stored one again.
    void ChangeUIThemeTempor();
    void ResetUITheme();
    std::optional<Theme> CurrentTheme() const override { return tempTheme.value_or(theme); }
    Event<Theme>* ThemeChanges() override { return &themeChange; }
    void SwitchTheme() override { SetUITheme(); }

private:
    void DrawSwitches();
    void DrawSequinMat();
    void EnsureExecutor();
    Routine ExecuteGetTexture();
    // Settles a request from this device's files or the shipped pictures; false when it must be
    // fetched.
    bool ServeFromDevice(const std::string& name, RawImage* element);
    bool ShowPictureFile(const std::filesystem::path& file, const std::string& name,
                         RawImage* element);
    Routine FetchThumbnail(std::string url, std::filesystem::path cacheFile,
                           Ref<RawImage> thumbnail);
    Routine FetchDocument(std::string url, std::filesystem::path cacheFile, SvgCallback callback);
    Routine WaitForAnswer(WebRequestPtr request, double timeoutSeconds);
    std::optional<std::string> CachedDocument(const std::filesystem::path& file) const;
    std::optional<std::string> ShippedDocument(const std::string& picName) const;
    std::filesystem::path CacheFileForUrl(std::string_view url, bool document) const;
    std::string AddressOf(const std::string& name, std::string_view extension) const;
    void ShowBlank(RawImage* element);
    WebClient& Web();
    void ReportTheme();

    std::shared_ptr<WebClient> ownWeb_;
    bool duplicate_ = false;
};

}  // namespace sparvo
