/*
 * Joins the content server's base address with fixed paths to fill the static addresses, and
 * stores the first-run values in PlayerPrefs. Awake only gathers the inputs from the world's
 * Settings; Init does the work and can be called with explicit values. Of the addresses, only
 * updateUrl depends on the language and the stored video-list group.
 */
#include "catalog/InitPref.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/host/Clock.h"
#include "platform/host/DeviceInfo.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Settings.h"

namespace sparvo {

namespace {

constexpr std::string_view kListPath = "/resource/file/sparvo-coloring/kestrova-template.json";
constexpr std::string_view kPoolPath =
    "/resource/file/sparvo-coloring/sparvo-template-pool-android-cn.json";
constexpr std::string_view kVideoListPath =
    "/resource/file/sparvo-coloring/sparvo-template-cn-video.json";

// A non-empty LastUpdateListDate marks that a first run has been recorded, so later starts leave
// all three values as they are.
void RecordFirstRun() {
    if (!PlayerPrefs::GetString(InitPref::LastUpdateListDate).empty()) return;
    const std::string now = Clock::Format(Clock::UtcNow());
    PlayerPrefs::SetString(InitPref::LastUpdateListDate, now);
    PlayerPrefs::SetString("FirstLaunchDate", now);
    PlayerPrefs::SetInt(InitPref::LastListItemCount, InitPref::initItemCount);
}

}  // namespace

void InitPref::Awake() {
    const Settings* given = world().Provided<Settings>();
    // A named object, because settings may refer to it until the end of the method.
    const Settings defaults;
    const Settings& settings = given ? *given : defaults;
    Init(settings.GetString("contentServer"),
         DeviceInfo::SystemLanguage(settings.GetString("language")));
}

void InitPref::Init(std::string_view contentServer, std::string_view systemLanguage) {
    updateUrl = std::string(contentServer) + std::string(kListPath);
    updateRandomUrl = std::string(contentServer) + std::string(kPoolPath);
    updateVideoListUrl = std::string(contentServer) + std::string(kVideoListPath);
    RecordFirstRun();
    PlayerPrefs::Save();
    const std::string videoGroup = PlayerPrefs::GetString("ab_0510_videolist");
    // A missing key counts as group a. With any other stored value updateUrl keeps its plain name,
    // whatever the language.
    if (PlayerPrefs::HasKey("ab_0510_videolist") && videoGroup != "ab_0510_videolist_a") return;
    if (IsChineseLanguage(systemLanguage)) {
        // The last ".json" is taken, so a match inside the server's address is left alone:
        // "kestrova-template.json" becomes "kestrova-template-cn.json".
        const auto dot = updateUrl.rfind(".json");
        if (dot != std::string::npos) updateUrl.replace(dot, 5, "-cn.json");
    }
    Log::Info("updateUrl ", updateUrl);
}

bool InitPref::IsChineseLanguage(std::string_view language) {
    return language == "Chinese" || language == "ChineseSimplified" ||
           language == "ChineseTraditional";
}

}  // namespace sparvo
