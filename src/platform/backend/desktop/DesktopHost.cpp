/*
 * Answers the game's platform calls on a desktop: adverts, album copies, sharing, toasts,
 * analytics and version queries. Advert and toast calls go to one overlay object, made on first
 * use, whose events return to the game as posted messages. Saving and sharing also report by
 * message, with "0" for success and "2" for failure. Analytics calls all end in Record, which
 * appends one JSON line per call.
 */
#include "platform/backend/desktop/DesktopHost.h"

#include <cstdlib>
#include <fstream>
#include <random>

#include "platform/backend/desktop/Browser.h"
#include "platform/backend/desktop/DesktopHostOverlay.h"
#include "platform/codec/Json.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/host/Clock.h"
#include "platform/host/HostMessages.h"
#include "platform/storage/Files.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Canvas.h"

#ifndef SPARVO_VERSION
// Used when the build defines no version; GetVerName puts the "versionName" setting before it.
#define SPARVO_VERSION "1.0.0"
#endif

namespace sparvo {

// The world and settings are held by reference and must outlive the host. analyticsFile_ is built
// from the member dataFolder_, not from the moved-from parameter, so dataFolder_ must stay
// declared before it.
DesktopHost::DesktopHost(World& world, const Settings& settings, std::filesystem::path dataFolder)
    : world_(world),
      settings_(settings),
      dataFolder_(std::move(dataFolder)),
      analyticsFile_(dataFolder_ / "analytics.jsonl") {}

DesktopHost::~DesktopHost() = default;

// Returns the living overlay, or makes one if there is none yet or the last was destroyed. The
// advert settings are read only at that moment, so a later change does not reach an overlay that
// already exists.
DesktopHostOverlay& DesktopHost::overlay() {
    if (DesktopHostOverlay* o = overlay_.Get()) return *o;
    GameObject& object = world_.CreateObject("DesktopHostOverlay");
    object.AddComponent<RectTransform>();
    object.AddComponent<Canvas>().sortingOrder = 1000;
    // Keeps the overlay, with its pending loads and any open card, through scene changes.
    world_.DontDestroyOnLoad(object);
    DesktopHostOverlay& o = object.AddComponent<DesktopHostOverlay>();
    o.noFill = settings_.GetBool("adNoFill");
    o.fillDelay = settings_.GetFloat("adFillDelay", 1);
    o.duration = settings_.GetFloat("adDuration", 5);
    o.closeEarly = settings_.GetBool("adCloseEarly");
    World* w = &world_;
    // Must be set before the first Load, which sends an event at once: calling an empty
    // std::function throws.
    o.send = [w](const std::string& event) {
        w->Service<HostMessages>().Post(kAdvertReceiver, "Callback", event);
    };
    overlay_ = &o;
    return o;
}

std::string DesktopHost::InitAds() {
    const std::string result = "INIT_SUCCEED";
    // Posted before the two loads, so that the success message goes ahead of their request events.
    world_.Service<HostMessages>().Post(kAdvertReceiver, "Callback", result);
    overlay().Load(DesktopHostOverlay::Kind::Interstitial);
    overlay().Load(DesktopHostOverlay::Kind::Reward);
    return result;
}

void DesktopHost::LoadSplash(bool) {
    overlay().Load(DesktopHostOverlay::Kind::Splash);
}
void DesktopHost::ShowSplash() {
    overlay().Show(DesktopHostOverlay::Kind::Splash);
}
void DesktopHost::ShowBanner(bool) {
    overlay().ShowBanner();
}
void DesktopHost::HideBanner() {
    overlay().HideBanner();
}
bool DesktopHost::HasInterstitial() {
    return overlay().interstitial.loaded;
}
bool DesktopHost::HasRewardVideo() {
    return overlay().reward.loaded;
}

void DesktopHost::ShowInterstitial(const std::string& placement) {
    Log::Info("test interstitial for ", placement);
    overlay().Show(DesktopHostOverlay::Kind::Interstitial);
}

void DesktopHost::ShowRewardVideo(const std::string& placement) {
    Log::Info("test rewarded advert for ", placement);
    // Show refuses when no rewarded advert is loaded or another card is open. The error event
    // gives the game an answer, as no card will follow to send one.
    if (!overlay().Show(DesktopHostOverlay::Kind::Reward)) {
        world_.Service<HostMessages>().Post(kAdvertReceiver, "Callback", "REWARD_PLAY_ERROR");
    }
}

void DesktopHost::ShowAppDialog(bool on) {
    Log::Info("download confirmation ", on ? "on" : "off");
}
void DesktopHost::CheckStoreVersion() {
    Log::Info("store version check: this is the newest version");
}
void DesktopHost::CheckDownloadVersion() {
    Log::Info("download version check: this is the newest version");
}
void DesktopHost::StartAppShop() {
    // OpenUrl refuses an address that is not http or https and logs why, so an unset page opens
    // nothing.
    Browser::OpenUrl(settings_.GetString("storePageUrl"));
}
std::string DesktopHost::VersionName() {
    return GetVerName();
}
std::string DesktopHost::PackageName() {
    return settings_.GetString("packageName");
}

// Tries the environment variable, then the user-dirs file, then the Pictures folder under the home
// folder; the first that yields an absolute path wins.
std::filesystem::path DesktopHost::PicturesFolder() {
    std::filesystem::path base;
    // A relative value is ignored, as it would depend on the working directory.
    if (const char* dir = std::getenv("XDG_PICTURES_DIR"); dir && *dir == '/') base = dir;
    const char* home = std::getenv("HOME");
    const std::filesystem::path homeDir = home && *home ? home : "/tmp";
    if (base.empty()) {
        // The user-dirs file: XDG_PICTURES_DIR="$HOME/Pictures"
        const char* config = std::getenv("XDG_CONFIG_HOME");
        const std::filesystem::path file =
            (config && *config ? std::filesystem::path(config) : homeDir / ".config") /
            "user-dirs.dirs";
        std::ifstream in(file);
        // The loop runs to the end of the file, so the last usable entry wins, as it would if a
        // shell read the assignments. A file that cannot be opened gives no lines.
        for (std::string line; std::getline(in, line);) {
            if (!line.starts_with("XDG_PICTURES_DIR=\"")) continue;
            // 18 is the length of the prefix with its opening quote. For "$HOME/Bilder" the
            // closing quote is at 30, so 12 characters are taken. Without a closing quote, rfind
            // gives 17 and the length wraps round to npos, which takes the rest of the line.
            std::string value = line.substr(18, line.rfind('"') - 18);
            // Replaces the 5 characters of $HOME, the only variable expanded here: with a home of
            // /home/me, $HOME/Bilder becomes /home/me/Bilder.
            if (value.starts_with("$HOME")) value = homeDir.string() + value.substr(5);
            if (!value.empty() && value[0] == '/') base = value;
        }
    }
    if (base.empty()) base = homeDir / "Pictures";
    return base / "Sparvo";
}

// Copies the file under a free name and posts the outcome on every path. Each step runs only if
// the one before it succeeded, and error keeps the reason of the one that failed.
void DesktopHost::SaveToAlbum(const std::string& callbackObject, const std::string& callbackMethod,
                              const std::string& filePath, MediaKind) {
    const std::filesystem::path folder = PicturesFolder();
    std::string error;
    auto bytes = Files::ReadBytes(filePath, &error);
    const bool folderMade = bytes && Files::EnsureFolder(folder);
    if (bytes && !folderMade) error = "the folder " + folder.string() + " cannot be made";
    const std::filesystem::path target =
        folderMade ? FreeAlbumName(folder, std::filesystem::path(filePath).filename()) : folder;
    // folderMade is true only when the bytes were read, so they can be dereferenced here. After a
    // failure the target is just the folder, and the short circuit keeps it from being written to.
    const bool saved = folderMade && Files::WriteAtomic(target, *bytes, &error);
    if (saved) {
        Log::Info("saved to the album: ", target.string());
        // Remembered for ShowToast, which adds the path to the game's own message if that comes
        // soon enough.
        albumCopy_ = target.string();
        albumCopyAt_ = world_.time().realtimeSinceStartup();
        overlay().Toast(target.string());
    } else {
        Log::Warning("the album copy failed: ", error);
    }
    world_.Service<HostMessages>().Post(callbackObject, callbackMethod, saved ? "0" : "2");
}

void DesktopHost::Record(const std::string& call, const std::string& name,
                         const std::string& json) {
    OrderedJson line;
    line["time"] = Clock::Format(Clock::Now());
    line["call"] = call;
    if (!name.empty()) line["name"] = name;
    auto parsed = JsonText::ParseOrdered(json);
    // Valid JSON is nested as a value, and other text is kept as a plain string, so no record is
    // lost to a bad argument. The callers' "null" becomes a JSON null.
    line["properties"] = parsed ? *parsed : OrderedJson(json);
    // Opened for each record and closed on return, so earlier lines are already in the file if the
    // game ends abruptly.
    std::ofstream out(analyticsFile_, std::ios::app);
    if (!out) {
        Log::Warning("cannot write analytics to ", analyticsFile_.string());
        return;
    }
    out << JsonText::Write(line) << '\n';
}

void DesktopHost::InitReyun(const std::string&, const std::string& channel) {
    // Only the channel is recorded; the first argument is left out of the file.
    Record("initReyun", channel, "null");
}
void DesktopHost::SetTrackingEvent(const std::string& token) {
    Record("setTrackingEvent", token, "null");
}
void DesktopHost::LogThinkingDataEvent(const std::string& name, const std::string& json) {
    Record("logThinkingDataEvent", name, json);
}
void DesktopHost::SetThinkingDataUserProperty(const std::string& json) {
    Record("setThinkingDataUserProperty", "", json);
}

// Returns the stored id, so that it stays the same between runs. A missing file or a text of
// another length leads to a new id.
std::string DesktopHost::GetThinkingDataDistinctId() {
    const std::filesystem::path file = dataFolder_ / "distinct_id";
    if (auto id = Files::ReadText(file); id && id->size() == 32) return *id;
    std::random_device device;
    std::mt19937_64 random(device());
    char id[33];
    // Two 64-bit numbers as 16 zero-padded hex digits each make the 32 characters that the check
    // above expects; the 33rd byte holds the terminator.
    std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    Files::WriteAtomic(file, std::string(id));
    return id;
}

void DesktopHost::LogTaskEventWithPage(const std::string& page, const std::string& container,
                                       const std::string& action, bool status,
                                       const std::string& itemsJson) {
    OrderedJson task;
    task["page"] = page;
    task["container"] = container;
    task["action"] = action;
    task["status"] = status;
    auto items = JsonText::ParseOrdered(itemsJson);
    task["items"] = items ? *items : OrderedJson(itemsJson);
    // Record parses this text again, so the task ends up as a nested object under "properties".
    Record("logTaskEventWithPage", page, JsonText::Write(task));
}

std::string DesktopHost::GetChannelName() {
    return settings_.GetString("channel");
}
std::string DesktopHost::GetVerName() {
    const std::string v = settings_.GetString("versionName");
    return v.empty() ? SPARVO_VERSION : v;
}
int DesktopHost::GetVersionCode() {
    return settings_.GetInt("versionCode", 1);
}
void DesktopHost::ShowToast(const std::string& text) {
    // The game's word on an album copy just made comes with where the copy is.
    constexpr double kAlbumToastSeconds = 2;
    // With a copy made at 10.0 s, a toast at 11.5 s gets the path and one at 12.0 s does not.
    if (!albumCopy_.empty() &&
        world_.time().realtimeSinceStartup() - albumCopyAt_ < kAlbumToastSeconds) {
        overlay().Toast(text + "\n" + albumCopy_);
        // Cleared so that only one toast carries the path.
        albumCopy_.clear();
        return;
    }
    overlay().Toast(text);
}

std::filesystem::path DesktopHost::FreeAlbumName(const std::filesystem::path& folder,
                                                 const std::filesystem::path& name) {
    // An earlier copy under the same name stays: the new one takes the next free number.
    std::filesystem::path target = folder / name;
    // With cat.png taken, cat (2).png is tried, then cat (3).png, the number going before the
    // extension.
    for (int n = 2; Files::Exists(target); ++n)
        target = folder / (name.stem().string() + " (" + std::to_string(n) + ")" +
                           name.extension().string());
    return target;
}

void DesktopHost::ShareNative(const std::string& callbackObject, const std::string& callbackMethod,
                              const std::string& filePath, const std::string& title) {
    const bool exists = Files::Exists(filePath);
    // The file is handed over when it exists; without an opener the player is told where it is.
    if (exists) {
        if (Browser::OpenFile(filePath)) {
            overlay().Toast(title + "\n" + filePath);
        } else {
            Log::Info("no desktop opener for ", filePath);
            overlay().Toast(
                "没有可以打开它的程序，文件在\nNo program to open it; the file is at\n" + filePath);
        }
    }
    // Success here means that the file exists, whether or not an opener could be started for it. A
    // missing file gets "2" and no toast.
    world_.Service<HostMessages>().Post(callbackObject, callbackMethod, exists ? "0" : "2");
}

}  // namespace sparvo
