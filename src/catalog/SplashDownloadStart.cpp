/*
 * Chooses at start between the stored catalog and a freshly fetched one, then opens the game scene
 * behind an optional splash advert. LoadData fetches the list and the pool in turn and passes a
 * complete pair to DailyUpdateTemplate; other outcomes go through LoadLocalDatabase. Both ways end
 * in LoadGameScence, which loads the scene with activation held back until a splash answer, a
 * timeout or a decision against adverts releases it. Preview videos are downloaded separately, on
 * request.
 */
#include <algorithm>
#include <cctype>
#include <utility>

#include "catalog/InitPref.h"
#include "catalog/SplashAdvertPolicy.h"
#include "catalog/SplashDownload.h"
#include "catalog/StartupEvents.h"
#include "catalog/UserGroupReport.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/net/WebClient.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

namespace sparvo {

namespace {

// Given to both document requests, which run in turn after a one-second wait, so a slow network
// can hold the start for about 1 + 4 + 4 = 9 seconds.
constexpr double kRequestSeconds = 4;
constexpr double kVideoSeconds = 8;
// The latest the game scene waits for a splash advert that reports nothing.
constexpr double kSplashSeconds = 7;
constexpr std::string_view kVideoListKey = "ab_0510_videolist";
constexpr std::string_view kVideoListA = "ab_0510_videolist_a";
constexpr std::string_view kVideoListB = "ab_0510_videolist_b";

// A missing or unreadable date counts as now, so the callers see a difference of zero days.
DateTime StoredDateOrNow(std::string_view key, const DateTime& now) {
    return Clock::Parse(PlayerPrefs::GetString(key)).value_or(now);
}

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

WebClient* SplashDownload::web() const {
    return world().Provided<WebClient>();
}

// Also reports the second day: event_12 goes out once, when the difference is exactly 1, so a
// player who first returns at a difference of 3 sends nothing. With no stored first date the
// answer is true.
bool SplashDownload::IsFirstDay() {
    const DateTime now = Clock::Now();
    const DateTime first = StoredDateOrNow("FirstLaunchDate", now);
    const int daysSinceFirst = DaysFrom2000(now) - DaysFrom2000(first);
    if (daysSinceFirst == 1 && !PlayerPrefs::HasKey("SetFirstLaunchDate")) {
        world().Use<StartupEvents>().LogReYunEvent("event_12");
        PlayerPrefs::SetInt("SetFirstLaunchDate", 1);
    }
    return daysSinceFirst == 0;
}

// True through the first day and until the test templates have been merged; after that only when
// the stored update date is at least one day back. A clock set backwards gives a negative
// difference and no fetch.
bool SplashDownload::IsNeedLoadRemoteList() {
    if (IsFirstDay() || PlayerPrefs::GetInt("TestItemInited") == 0) return true;
    const DateTime now = Clock::Now();
    return DaysFrom2000(now) - DaysFrom2000(StoredDateOrNow(InitPref::LastUpdateListDate, now)) > 0;
}

// The first call stores group A and reports it; later calls read the stored group and report
// nothing. A stored value other than B leads to updateUrl.
std::string SplashDownload::ListAddress() {
    if (PlayerPrefs::HasKey(kVideoListKey))
        return PlayerPrefs::GetString(kVideoListKey) == kVideoListB ? InitPref::updateVideoListUrl
                                                                    : InitPref::updateUrl;
    PlayerPrefs::SetString(kVideoListKey, kVideoListA);
    world().Use<StartupEvents>().AB_0510_videolist(std::string(kVideoListA));
    return InitPref::updateUrl;
}

bool SplashDownload::FetchFailed(const WebRequest& request) const {
    if (request.succeeded()) return false;
    Log::Warning("the template document ", request.url(),
                 " could not be fetched: ", request.errorMessage());
    return true;
}

Routine SplashDownload::LoadData() {
    WebClient* client = web();
    if (!IsNeedLoadRemoteList()) {
        co_await LoadLocalDatabase();
        co_return;
    }
    if (!client || !client->IsReachable()) {  // no network at all: the game scene opens at once
        if (!PlayerPrefs::HasKey("GroupName"))
            world().Use<UserGroupReport>().ReportUserGroup("no_network");
        co_await LoadLocalDatabase();
        co_return;
    }
    co_await WaitSeconds(1);
    const WebRequestPtr list = client->Get(ListAddress(), kRequestSeconds);
    // The lambda holds a raw pointer while the owning WebRequestPtr stays in the coroutine frame,
    // so the request outlives the wait.
    const WebRequest* listRequest = list.get();
    co_await WaitUntil([listRequest] { return listRequest->isDone(); });
    const WebRequestPtr pool = client->Get(InitPref::updateRandomUrl, kRequestSeconds);
    const WebRequest* poolRequest = pool.get();
    co_await WaitUntil([poolRequest] { return poolRequest->isDone(); });

    const auto listDocument = FetchFailed(*list) ? std::nullopt : JsonText::Parse(list->text());
    const bool listUsable = listDocument && listDocument->is_object();
    if (!listUsable && !PlayerPrefs::HasKey("GroupName"))
        world().Use<UserGroupReport>().ReportUserGroup("no_network");
    const auto poolDocument =
        listUsable && !FetchFailed(*pool) ? JsonText::Parse(pool->text()) : std::nullopt;
    if (!listUsable || !poolDocument || !FillRemoteItems(*listDocument, *poolDocument)) {
        co_await LoadLocalDatabase();
        co_return;
    }
    DailyUpdateTemplate();
}

// Parses in a chain that stops at the first failure, so the logged error belongs to that step. The
// members are assigned only once all five lists exist; a broken Misc section therefore cannot
// leave lists of two different days mixed.
bool SplashDownload::FillRemoteItems(const Json& list, const Json& pool) {
    std::string error;
    auto test = ParseData(list, "Test", &error);
    auto special = test ? ParseData(list, "Special", &error) : std::nullopt;
    auto recommend = special ? ParseData(list, "Recommend", &error) : std::nullopt;
    auto misc = recommend ? ParseData(list, "Misc", &error) : std::nullopt;
    auto drawn = misc && pool.is_object() ? ParseData(pool, "Template", &error) : std::nullopt;
    if (!drawn) {
        Log::Warning("today's template documents are unusable (",
                     error.empty() ? "the pool is not a JSON object" : error,
                     "); the stored catalog stays");
        return false;
    }
    remoteItems.testItems = std::move(*test);
    remoteItems.specialItems = std::move(*special);
    remoteItems.recommendItems = std::move(*recommend);
    remoteItems.miscItems = std::move(*misc);
    remoteItems_all.randomItems = std::move(*drawn);
    return true;
}

// The catalog of ".db", or the built-in list when there is none or it does not read.
void SplashDownload::LoadStoredCatalog() {
    std::string error;
    if (Files::Exists(localDatabasePath)) {
        if (!lastItems.Load(localDatabasePath, &error))
            Log::Warning("the stored catalog does not read (", error,
                         "); the built-in list is used");
        else
            return;
    }
    if (auto builtIn = LoadResourceItems(&error))
        lastItems.buildinItems = std::move(*builtIn);
    else
        Log::Error(error);
}

Routine SplashDownload::LoadLocalDatabase() {
    // Taken before loading, so that the catalog is written here only when no file existed; an
    // unreadable file stays as it is.
    const bool stored = Files::Exists(localDatabasePath);
    LoadStoredCatalog();
    std::string error;
    if (!stored && !lastItems.Save(localDatabasePath, &error))
        Log::Warning("the catalog could not be saved: ", error);
    LoadGameScence();
    co_await NextFrame();
}

void SplashDownload::LoadGameScence() {
    const bool loadedBefore = PlayerPrefs::HasKey("StartLoadGameScence");
    PlayerPrefs::SetInt("StartLoadGameScence",
                        loadedBefore ? PlayerPrefs::GetInt("StartLoadGameScence") + 1 : 0);
    loadSceneAsyncOperation = world().LoadSceneAsync(gameSceneIndex);
    if (!loadSceneAsyncOperation) return;
    // The scene loads in the background but stays hidden until ReleaseScene lifts this hold.
    loadSceneAsyncOperation->SetAllowSceneActivation(false);
    const WebClient* client = web();
    if (!client || !client->IsReachable()) {
        ReleaseScene();
        return;
    }
    const SplashAdvertPolicy& adverts = world().Use<SplashAdvertPolicy>();
    // The first start with a network asks for a splash only if splash_first() is 1. The key is set
    // in either case, and offline starts return earlier without using it up.
    if (!PlayerPrefs::HasKey("SetLoadSplash")) {
        if (adverts.shouldShowADS() && adverts.splash_first() == 1)
            RequestSplash(true);
        else
            ReleaseScene();
        PlayerPrefs::SetInt("SetLoadSplash", 1);
        return;
    }
    if (adverts.shouldShowADS())
        RequestSplash(false);
    else
        ReleaseScene();
}

void SplashDownload::ReleaseScene() {
    if (loadSceneAsyncOperation) loadSceneAsyncOperation->SetAllowSceneActivation(true);
}

void SplashDownload::RequestSplash(bool firstLoadWithNetwork) {
    SplashAdvertPolicy& adverts = world().Use<SplashAdvertPolicy>();
    // The advert callbacks can run after this object is gone, so they hold a Ref and test it
    // instead of capturing this.
    const Ref<SplashDownload> self(*this);
    splashRequested_ = splashAnswered_ = false;
    if (adverts.isInitAdsSucceed()) {
        LoadSplash(firstLoadWithNetwork ? "测试覆盖安装2" : nullptr);
    } else {
        adverts.OnInitAdsSucceed([self, firstLoadWithNetwork] {
            if (SplashDownload* loader = self.Get())
                loader->LoadSplash(firstLoadWithNetwork ? "测试覆盖安装3" : nullptr);
        });
    }
    // Only the first answer to this request counts: an advert layer that loads its next splash
    // by itself must not bring a second one over the game.
    adverts.OnSplashLoaded([self] {
        SplashDownload* loader = self.Get();
        if (!loader || std::exchange(loader->splashAnswered_, true)) return;
        Log::Info("开屏加载成功");
        loader->ShowSplash();
    });
    // Shares splashAnswered_ with the loaded callback, so a failure after a success is ignored. A
    // failure that comes first releases the scene at once instead of leaving it to the timer.
    adverts.OnSplashLoadedFailed([self] {
        SplashDownload* loader = self.Get();
        if (!loader || std::exchange(loader->splashAnswered_, true)) return;
        Log::Info("开屏加载失败");
        loader->ReleaseScene();
    });
}

void SplashDownload::LoadSplash(const char* firstLoadNote) {
    // Keeps a repeated initialisation callback from sending a second event, load and timer for the
    // same request.
    if (std::exchange(splashRequested_, true)) return;
    world().Use<StartupEvents>().LogReYunEvent("event_2");
    world().Use<SplashAdvertPolicy>().LoadSplash(false);
    if (firstLoadNote) Log::Info(firstLoadNote);
    StartRoutine(ReleaseAfter(kSplashSeconds));
}

Routine SplashDownload::ReleaseAfter(double seconds) {
    co_await WaitSeconds(seconds);
    LoadNextScreen_Cover();
}

void SplashDownload::ShowSplash() {
    world().Use<SplashAdvertPolicy>().ShowSplash();
    Log::Info("TGA  进入游戏");
    ReleaseScene();
}

// Called when the timer runs out. If an answer has already released the scene, it returns without
// logging the entry a second time.
void SplashDownload::LoadNextScreen_Cover() {
    if (!loadSceneAsyncOperation || loadSceneAsyncOperation->allowSceneActivation()) return;
    Log::Info("TGA  进入游戏");
    ReleaseScene();
}

// The name and the lowercased group both become parts of the address, so a problem with either
// stops the download. Group "GroupA" and picture "cat" ask for groupa/cat.mp4 under
// templateListVideo_URL, kept as cat.mp4 in dataFolder; an existing file is not fetched again.
void SplashDownload::LoadTemplateVideo(const std::string& VideoPicName) {
    const std::string group = LowerCase(PlayerPrefs::GetString("GroupName"));
    for (const std::string& name : {VideoPicName, group}) {
        if (const std::string problem = PicNameProblem(name); !problem.empty()) {
            Log::Warning("no preview video for \"", VideoPicName, "\": ", problem);
            return;
        }
    }
    std::filesystem::path target = dataFolder / (VideoPicName + ".mp4");
    if (Files::Exists(target)) return;
    StartWrite_TemplateListVideo = StartRoutine(DownloadVideo(
        std::move(target), templateListVideo_URL + group + "/" + VideoPicName + ".mp4"));
}

// Takes path and address by value because the coroutine can outlive the caller's strings. A failed
// fetch writes nothing, so a later LoadTemplateVideo call finds no file and tries again.
Routine SplashDownload::DownloadVideo(std::filesystem::path target, std::string url) {
    WebClient* client = web();
    if (!client) co_return;
    const WebRequestPtr request = client->Get(url, kVideoSeconds);
    const WebRequest* raw = request.get();
    co_await WaitUntil([raw] { return raw->isDone(); });
    if (!request->succeeded()) {
        Log::Info("[start load loca] ", request->errorMessage());
        co_return;
    }
    std::string error;
    if (!Files::WriteAtomic(target, request->bytes(), &error))
        Log::Warning("the preview video could not be written: ", error);
}

}  // namespace sparvo
