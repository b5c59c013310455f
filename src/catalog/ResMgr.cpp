/*
 * Serves thumbnails and picture documents from the device where it can and from the web otherwise,
 * and holds the player's theme and switches. Thumbnail requests wait in a queue that one routine,
 * ExecuteGetTexture, works off from the front, one at a time. Documents need no queue:
 * GetSVGContent tries the local sources in turn and then starts FetchDocument. Downloads share
 * Web(), WaitForAnswer and the cache folder. Awake must run first, since it settles the switches
 * and marks a second manager as a duplicate, whose other lifecycle methods then do nothing.
 */
#include "catalog/ResMgr.h"

#include <cctype>
#include <chrono>
#include <utility>

#include "catalog/PictureDocumentCheck.h"
#include "catalog/PlayerSwitchConfig.h"
#include "catalog/PlayerSwitchReport.h"
#include "platform/codec/Png.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/net/WebClient.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"

namespace sparvo {

namespace {

// Past a request's own time-out, the queue gives up on an answer that the client never finished.
constexpr double kAnswerGraceSeconds = 1;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(prefix[i]);
        if (std::tolower(a) != std::tolower(b)) return false;
    }
    return true;
}

// The prefix matches "https" as well, in either case. Other addresses are treated as local, and
// are neither percent-encoded nor cached.
bool IsRemote(std::string_view url) {
    return StartsWithNoCase(url, "http");
}

// The player's own templates, made from photos, are kept in the data folder as "Photo" + number.
std::optional<std::string> OwnDocument(const std::filesystem::path& dataFolder,
                                       std::string_view picName) {
    constexpr std::string_view kPrefix = "Photo";
    // "Photo12" passes; "Photo" alone and "Photo1a" do not.
    const bool own = picName.size() > kPrefix.size() && picName.starts_with(kPrefix) &&
                     picName.substr(kPrefix.size()).find_first_not_of("0123456789") ==
                         std::string_view::npos;
    if (!own || dataFolder.empty()) return std::nullopt;
    const std::filesystem::path file = dataFolder / (std::string(picName) + ".txt");
    return Files::Exists(file) ? Files::ReadText(file) : std::nullopt;
}

// A name as one path segment of a web address: bytes other than letters, digits and "-._~" are
// percent-encoded.
std::string UrlSegment(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            // A space, byte 0x20, becomes "%20". A slash is encoded too, so the name cannot split
            // into two segments.
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

// The last path segment of an address, without query or fragment.
std::string_view FileNameOf(std::string_view url) {
    // For "a/b.png?v=2" the query goes first and the result is "b.png". Cutting it first also
    // keeps a slash inside the query from being taken for the last one.
    url = url.substr(0, url.find_first_of("?#"));
    const size_t slash = url.rfind('/');
    return slash == std::string_view::npos ? url : url.substr(slash + 1);
}

// A stored value wins over the configured one, and a negative configured value asks for a draw.
// The result is stored, so later runs repeat it even if the configuration changes.
int StoredOrDrawn(std::string_view key, int configured, int drawTop) {
    if (PlayerPrefs::HasKey(key)) return PlayerPrefs::GetInt(key);
    const int value = configured < 0 ? Random::Range(0, drawTop) : configured;
    PlayerPrefs::SetInt(key, value);
    return value;
}

const char* OnOff(bool on) {
    return on ? "on" : "off";
}

const char* ThemeName(Theme theme) {
    return theme == Theme::White ? "white" : "black";
}

Theme Toggled(Theme theme) {
    return theme == Theme::White ? Theme::Black : Theme::White;
}

// A file in one of the manager's folders; empty while that folder is not set.
std::filesystem::path InFolder(const std::filesystem::path& folder, const std::string& file) {
    return folder.empty() ? folder : folder / file;
}

std::optional<Bitmap> ReadPicture(const std::filesystem::path& file) {
    auto bytes = Files::ReadBytes(file);
    return bytes ? Png::Decode(*bytes) : std::nullopt;
}

}  // namespace

// All trailing slashes go, so a server address written with or without them gives the same prefix.
std::string ResMgr::UrlPrefixFor(std::string_view assetServer) {
    while (!assetServer.empty() && assetServer.back() == '/') assetServer.remove_suffix(1);
    return std::string(assetServer) + std::string(kImagesPath);
}

// Creation and the player's switches --------------------------------------------------------

void ResMgr::Awake() {
    if (ResMgr* first = Instance(); first && first != this) {
        // Set before the destruction, so that OnDestroy returns early and does not withdraw the
        // theme source or touch the web client.
        duplicate_ = true;
        Log::Warning("a second resource manager destroys itself");
        world().Destroy(*this);
        return;
    }
    QoSingleMono<ResMgr>::Awake();
    world().Provide<ThemeSource>(*this);
    DrawSwitches();
    world().DontDestroyOnLoad(gameObject());
    const auto& config = world().Use<PlayerSwitchConfig>();
    if (PlayerPrefs::HasKey("FirstInShowAds")) {
        firstInShowAds = PlayerPrefs::GetInt("FirstInShowAds") == 1;
    } else {
        PlayerPrefs::SetInt("FirstInShowAds", config.firstInShowADS());
        PlayerPrefs::Save();
    }
}

void ResMgr::DrawSwitches() {
    const auto& config = world().Use<PlayerSwitchConfig>();
    auto& report = world().Use<PlayerSwitchReport>();
    enterGameAds = StoredOrDrawn("enterGameAds", config.enterGameAds(), 2) != 0;
    DrawSequinMat();
    twoFingerMove = true;
    if (PlayerPrefs::HasKey("AutoToggle")) {
        autoToggle = PlayerPrefs::GetInt("AutoToggle") != 0;
    } else {
        autoToggle = true;
        PlayerPrefs::SetInt("AutoToggle", 1);
        report.UpLoadUserAutoMove(OnOff(true));
    }
    // Asked before StoredOrDrawn, which writes the key. Asked afterwards, the key would always be
    // there and the first choice would never be reported.
    const bool autoColorDrawn = !PlayerPrefs::HasKey("AutoColor");
    const int configuredColor = config.autoColor();
    // Folds the configured number to what the switch stores: 5 becomes 1, 0 stays 0, and -3
    // becomes -1, which asks for a draw.
    const int colorChoice = configuredColor < 0 ? -1 : (configuredColor != 0 ? 1 : 0);
    autoColor = StoredOrDrawn("AutoColor", colorChoice, 2) != 0;
    if (autoColorDrawn) report.UpLoadUserAutoChangeColor(OnOff(autoColor));
    if (PlayerPrefs::HasKey("ThemeType")) {
        LoadTheme();
    } else {
        // SetUITheme toggles, so White is set here to arrive at Black; the same call also notifies
        // listeners, saves and reports.
        theme = Theme::White;
        SetUITheme();  // a first run starts with the black theme
    }
    // Rewrites a stored number other than 1 as 0, and its PlayerPrefs::Save comes after the
    // switches above, which are set without a save of their own.
    SaveUserTheme(theme);
}

// The look indexes the sequins' materials and sprites: a value outside the looks, stored or
// configured, is drawn again.
void ResMgr::DrawSequinMat() {
    if (PlayerPrefs::HasKey("SequinMatAB")) {
        const int stored = PlayerPrefs::GetInt("SequinMatAB");
        if (IsSequinMat(stored)) {
            sequinMatAB = static_cast<SequinMatAB>(stored);
            return;
        }
        Log::Warning("the stored sequin look ", stored, " is none of the looks; drawn again");
    }
    int value = world().Use<PlayerSwitchConfig>().sequinMat();
    // An unusable configured value is turned into -1 and so joins the ordinary draw below.
    if (value >= 0 && !IsSequinMat(value)) {
        Log::Warning("the configured sequin look ", value, " is none of the looks; drawn instead");
        value = -1;
    }
    if (value < 0) value = Random::Range(1, 3);  // SequinB or MaoDingC
    sequinMatAB = static_cast<SequinMatAB>(value);
    // Reached only for a new choice; a valid stored look has returned above and is not reported
    // again.
    PlayerPrefs::SetInt("SequinMatAB", value);
    world().Use<PlayerSwitchReport>().UpLoadUserMaterial(SequinMatLetter(sequinMatAB));
}

void ResMgr::OnEnable() {
    if (duplicate_) return;
    // An executor that stopped midway leaves its entry marked. Clearing the mark lets
    // ReceiveGetTextureCommand rename that entry again, and a new executor starts over with it at
    // the front.
    for (GetTextureCommand& command : getTextureCommandList) command.executingState = false;
    if (!getTextureCommandList.empty()) EnsureExecutor();
}

void ResMgr::Start() {
    if (duplicate_) return;
    ReportTheme();
}

void ResMgr::OnDestroy() {
    if (duplicate_) return;
    world().Withdraw<ThemeSource>(*this);
    // Only the client that Web() created is detached; one supplied through webClient is left to
    // its owner.
    if (ownWeb_) ownWeb_->Detach();
}

// Theme -----------------------------------------------------------------------------------------

Theme ResMgr::LoadTheme() {
    // Any stored number other than 1 reads as Black.
    theme = PlayerPrefs::GetInt("ThemeType") == 1 ? Theme::White : Theme::Black;
    return theme;
}

void ResMgr::SaveUserTheme(Theme value) {
    PlayerPrefs::SetInt("ThemeType", value == Theme::White ? 1 : 0);
    PlayerPrefs::Save();
}

void ResMgr::SetUITheme() {
    theme = Toggled(theme);
    themeChange.Invoke(theme);
    SaveUserTheme(theme);
    ReportTheme();
}

// Toggles from the temporary theme if one is set, otherwise from the real one. With theme White,
// the first call announces Black and the second White; theme itself and the stored value do not
// change.
void ResMgr::ChangeUIThemeTempor() {
    tempTheme = Toggled(tempTheme.value_or(theme));
    themeChange.Invoke(*tempTheme);
}

// Announces the real theme even when no temporary one was set, so listeners may receive the theme
// they already show.
void ResMgr::ResetUITheme() {
    tempTheme.reset();
    themeChange.Invoke(theme);
}

void ResMgr::ReportTheme() {
    world().Use<PlayerSwitchReport>().UpLoadUserTheme(ThemeName(theme));
}

// Folders and the web ---------------------------------------------------------------------------

std::filesystem::path ResMgr::GetFolderInTemp(std::string_view folderName) const {
    const std::filesystem::path folder = folders.cache / folderName;
    // The empty check comes first: without a cache folder, the joined path would be relative and a
    // folder would be made in the working directory.
    if (folders.cache.empty() || !Files::EnsureFolder(folder)) {
        Log::Error("the cache folder \"", folder.string(), "\" cannot be made");
        return {};
    }
    return folder;
}

// A client set in webClient takes precedence. Otherwise one is created at the first request and
// kept for the later ones.
WebClient& ResMgr::Web() {
    if (webClient) return *webClient;
    if (!ownWeb_) {
        ownWeb_ = std::make_shared<WebClient>();
        ownWeb_->Attach(world());
    }
    return *ownWeb_;
}

std::string ResMgr::AddressOf(const std::string& name, std::string_view extension) const {
    const std::string file = name + std::string(extension);
    // Only a web address needs encoding; a local path must keep the name exactly as the file has
    // it.
    return urlPrefix + (IsRemote(urlPrefix) ? UrlSegment(file) : file);
}

std::filesystem::path ResMgr::CacheFileForUrl(std::string_view url, bool document) const {
    if (!IsRemote(url)) return {};
    std::filesystem::path file(FileNameOf(url));
    // Thumbnails are cached without their extension, "cat.png" as "cat", which is the path the
    // queue uses for the name "cat". Documents keep theirs, as in GetSVGContent.
    if (!document) file.replace_extension();
    if (const std::string problem = PicNameProblem(file.string()); !problem.empty()) {
        Log::Warning("the address ", url, " names no file to cache: ", problem);
        return {};
    }
    const std::filesystem::path folder = GetFolderInTemp(document ? "SVG" : "");
    return folder.empty() ? folder : folder / file;
}

// Waits until the request is done, or its time-out and a grace have passed in real time.
Routine ResMgr::WaitForAnswer(WebRequestPtr request, double timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    // With a time-out of 10 seconds the wait ends after 11 at the latest check. The steady clock
    // keeps changes of the system time from moving the deadline.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(timeoutSeconds + kAnswerGraceSeconds));
    // The raw pointers stay valid during the wait because request and deadline live in this
    // coroutine's frame.
    const WebRequest* answer = request.get();
    const Clock::time_point* until = &deadline;
    co_await WaitUntil([answer, until] { return answer->isDone() || Clock::now() >= *until; });
}

// The thumbnail queue -----------------------------------------------------------------------

void ResMgr::ReceiveGetTextureCommand(const std::string& templateName,
                                      Ref<RawImage> thumbnailRawImage) {
    if (duplicate_ || !thumbnailRawImage) return;
    GetTextureCommand command(templateName, thumbnailRawImage, false);
    // An entry stays in the list while it is served, so an empty list means no work is in progress
    // and stopping a leftover executor loses nothing.
    if (getTextureCommandList.empty()) {
        getTextureCommandList.push_back(std::move(command));
        if (ExecuteGetTextureCortine.IsRunning()) StopRoutine(ExecuteGetTextureCortine);
        EnsureExecutor();
        return;
    }
    for (GetTextureCommand& queued : getTextureCommandList) {
        // An element reused before its turn keeps its place and only changes its name, so the
        // outdated picture is never loaded. An entry already being served cannot be changed; the
        // new request is appended and its picture replaces the earlier one later.
        if (!queued.executingState && queued.thumbnailRawImage == thumbnailRawImage) {
            queued.templateName = templateName;
            EnsureExecutor();
            return;
        }
    }
    getTextureCommandList.push_back(std::move(command));
    EnsureExecutor();
}

// A queue left without its executor (the manager was inactive) is served again.
void ResMgr::EnsureExecutor() {
    // Does nothing while the manager is inactive; the entries stay queued and OnEnable starts
    // them.
    if (!ExecuteGetTextureCortine.IsRunning() && IsActiveAndEnabled())
        ExecuteGetTextureCortine = StartRoutine(ExecuteGetTexture());
}

Routine ResMgr::ExecuteGetTexture() {
    while (!getTextureCommandList.empty()) {
        GetTextureCommand& head = getTextureCommandList.front();
        head.executingState = true;
        const std::string name = head.templateName;
        const Ref<RawImage> element = head.thumbnailRawImage;
        // An element that no longer exists is dropped without any loading. A true result from
        // ServeFromDevice means that nothing is left to fetch, even if only the blank was shown.
        if (element && !ServeFromDevice(name, element.Get())) {
            // A fetch may be left from an executor that was stopped while waiting for it.
            if (getTextureCourtine.IsRunning()) StopRoutine(getTextureCourtine);
            getTextureCourtine = StartRoutine(
                FetchThumbnail(AddressOf(name, ".png"), InFolder(folders.cache, name), element));
            co_await getTextureCourtine;
        }
        // Removed only now, so that the entry counts as work in progress throughout the wait and
        // an interrupted one is tried again.
        getTextureCommandList.pop_front();
    }
}

// Tries the progress picture if the stored completion is above 0, then the creation or the cached
// thumbnail, then the shipped picture. False sends the caller to the web.
bool ResMgr::ServeFromDevice(const std::string& name, RawImage* element) {
    if (const std::string problem = PicNameProblem(name); !problem.empty()) {
        Log::Warning("a thumbnail was asked for a name that cannot name a file: ", problem);
        ShowBlank(element);
        return true;
    }
    const std::filesystem::path progress = InFolder(folders.data, name + ".png");
    if (PlayerPrefs::GetFloat("Item" + name + "Completion") > 0 &&
        ShowPictureFile(progress, name, element))
        return true;
    // A creation such as "Tex3" is looked up as "Tex3.png" in the data folder and never in the
    // cache.
    const bool creation = name.starts_with("Tex");
    const std::filesystem::path local = creation ? progress : InFolder(folders.cache, name);
    if (ShowPictureFile(local, name, element)) return true;
    // A file still present here has failed to decode. A creation's file is kept even then, since
    // it lies in the data folder rather than the cache.
    if (!creation && Files::Exists(local)) Files::Remove(local);  // fetched again
    if (folders.resources.empty()) return false;
    if (auto shipped = Resources(folders.resources).LoadPicture("Gary/" + name)) {
        element->texture = Texture::FromImage(std::move(*shipped), name);
        return true;
    }
    return false;
}

bool ResMgr::ShowPictureFile(const std::filesystem::path& file, const std::string& name,
                             RawImage* element) {
    // An empty path, which InFolder gives for an unset folder, ends here like a missing file.
    if (!Files::Exists(file)) return false;
    auto picture = ReadPicture(file);
    if (!picture) {
        Log::Warning("the picture ", file.string(), " does not read");
        return false;
    }
    element->texture = Texture::FromImage(std::move(*picture), name);
    return true;
}

Routine ResMgr::RequestTexture(std::string url, Ref<RawImage> thumbnail) {
    // The cache file comes from the address alone, so it is empty, and caching is skipped, for a
    // local address or one without a usable file name.
    return FetchThumbnail(url, CacheFileForUrl(url, false), std::move(thumbnail));
}

Routine ResMgr::FetchThumbnail(std::string url, std::filesystem::path cacheFile,
                               Ref<RawImage> thumbnail) {
    const bool cached = IsRemote(url) && !cacheFile.empty();
    if (cached && Files::Exists(cacheFile)) {
        // A readable cached picture ends the routine without a request; a damaged one is removed
        // and the code goes on to the download.
        if (auto picture = ReadPicture(cacheFile)) {
            if (RawImage* element = thumbnail.Get())
                element->texture = Texture::FromImage(std::move(*picture), url);
            co_return;
        }
        Log::Warning("the cached thumbnail ", cacheFile.string(), " does not read; fetched again");
        Files::Remove(cacheFile);
    }
    WebRequestPtr request = Web().Get(url, thumbnailTimeoutSeconds, {}, kMaxThumbnailBytes);
    co_await WaitForAnswer(request, thumbnailTimeoutSeconds);
    // Empty after a time-out, a failed request or an answer that does not decode; the log below
    // tells the three apart.
    std::optional<Bitmap> picture = request->picture();
    if (!picture) {
        Log::Warning("RequestTexture Error ", url, ": ",
                     !request->isDone()     ? "no answer in time"
                     : request->succeeded() ? "the answer is not a PNG picture"
                                            : request->errorMessage());
        ShowBlank(thumbnail.Get());
        co_return;
    }
    // Set by a successful download, not by a hit in the cache.
    cacheCompleteCanPlayVideo = true;
    if (cached) {
        std::string error;
        // The received bytes are stored as they came, not encoded again. A failed write costs only
        // the cached copy, and the picture is still shown.
        if (!Files::WriteAtomic(cacheFile, request->bytes(), &error))
            Log::Warning("the thumbnail ", cacheFile.string(), " cannot be cached: ", error);
    }
    // The element is looked up again because it may have been destroyed during the wait; the
    // download is cached either way.
    if (RawImage* element = thumbnail.Get())
        element->texture = Texture::FromImage(std::move(*picture), url);
}

void ResMgr::ShowBlank(RawImage* element) {
    if (!element) return;
    // One fully transparent 2 by 2 texture, made at the first need and shared by all elements
    // without a picture.
    if (!blankThumbnail) blankThumbnail = Texture::Solid(2, 2, Color(1, 1, 1, 0));
    element->texture = blankThumbnail;
}

// Picture documents -------------------------------------------------------------------------

std::optional<std::string> ResMgr::CachedDocument(const std::filesystem::path& file) const {
    if (file.empty() || !Files::Exists(file)) return std::nullopt;
    auto text = Files::ReadText(file);
    if (text && world().Use<PictureDocumentCheck>().Reads(*text)) return text;
    Log::Warning("the cached document ", file.string(), " does not read; fetched again");
    Files::Remove(file);
    return std::nullopt;
}

std::optional<std::string> ResMgr::ShippedDocument(const std::string& picName) const {
    if (folders.resources.empty()) return std::nullopt;
    return Resources(folders.resources).LoadText("SVG/" + picName);
}

// The order is the player's own document, the cache, the shipped one, then the web. Each path that
// runs to its end calls back once, with nothing when no document was found.
Routine ResMgr::GetSVGContent(ItemData data, SvgCallback callback) {
    if (const std::string problem = PicNameProblem(data.picName); !problem.empty()) {
        Log::Warning("a picture document was asked for a name that cannot name a file: ", problem);
        if (callback) callback(std::nullopt);
        co_return;
    }
    if (auto own = OwnDocument(folders.data, data.picName)) {
        if (callback) callback(std::move(own));
        co_return;
    }
    const std::filesystem::path folder = GetFolderInTemp("SVG");
    const std::filesystem::path cacheFile =
        folder.empty() ? folder : folder / (data.picName + ".txt");
    if (auto text = CachedDocument(cacheFile)) {
        if (callback) callback(std::move(text));
        co_return;
    }
    if (auto shipped = ShippedDocument(data.picName)) {
        if (callback) callback(std::move(shipped));
        co_return;
    }
    // The download runs on this manager, so that it is cached even when the caller stops
    // waiting; only the caller's routine calls the caller back.
    struct Outcome {
        bool done = false;
        std::optional<std::string> text;
    };
    // Shared with the download's callback, which may still write its result after this routine has
    // been stopped and its frame is gone.
    auto outcome = std::make_shared<Outcome>();
    const RoutineHandle fetch = StartRoutine(FetchDocument(
        AddressOf(data.picName, ".txt"), cacheFile, [outcome](std::optional<std::string> text) {
            outcome->text = std::move(text);
            outcome->done = true;
        }));
    const Outcome* result = outcome.get();
    const RoutineHandle* running = &fetch;
    // The second condition covers a download that was stopped before it called back: the wait then
    // ends and the caller receives nothing instead of waiting forever.
    co_await WaitUntil([result, running] { return result->done || !running->IsRunning(); });
    if (callback) callback(std::move(outcome->text));
}

Routine ResMgr::RequestSVG(std::string url, SvgCallback callback) {
    return FetchDocument(url, CacheFileForUrl(url, true), std::move(callback));
}

Routine ResMgr::FetchDocument(std::string url, std::filesystem::path cacheFile,
                              SvgCallback callback) {
    WebRequestPtr request = Web().Get(url, documentTimeoutSeconds, {}, kMaxDocumentBytes);
    co_await WaitForAnswer(request, documentTimeoutSeconds);
    // Filled only after the answer passed the document check, so a failed or unsuitable answer is
    // neither cached nor handed on.
    std::optional<std::string> text;
    if (!request->succeeded()) {
        Log::Warning("RequestSVG Error ", url, ": ",
                     request->isDone() ? request->errorMessage() : "no answer in time");
    } else if (!world().Use<PictureDocumentCheck>().Reads(request->text())) {
        Log::Warning("RequestSVG Error ", url, ": the answer is not a picture document");
    } else {
        text = request->text();
        cacheCompleteCanPlayVideo = true;
        std::string error;
        // A failed write is only logged; the callback below still receives the text.
        if (IsRemote(url) && !cacheFile.empty() && !Files::WriteAtomic(cacheFile, *text, &error))
            Log::Warning("the document ", cacheFile.string(), " cannot be cached: ", error);
    }
    if (callback) callback(std::move(text));
}

}  // namespace sparvo
