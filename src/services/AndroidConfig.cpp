/*
 * Loads three documents, the remote configuration, the play-time rules and the A/B tests, and
 * turns them into fields, preferences and the splash notice. Start launches one Fetch for each; it
 * tries the content server, then the cache, then the shipped copy, and stops at the first document
 * that its apply method accepts. The fetches run side by side, and each raises settled_ once when
 * its values are final. The object survives scene changes, and a second one destroys itself
 * without fetching.
 */
#include "services/AndroidConfig.h"

#include <algorithm>
#include <system_error>

#include "catalog/screens/SplashScreenUI.h"
#include "platform/codec/Json.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/host/Clock.h"
#include "platform/net/WebClient.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/CommonUtils.h"
#include "services/PlayTimeDocument.h"
#include "services/RemoteConfigDocument.h"

namespace sparvo {

// One of the three documents: how it is named in the log, its cache file in the data folder, its
// shipped copy, and how it is applied.
struct AndroidConfig::Document {
    std::string_view title;
    std::string_view cacheFile;
    std::string_view shipped;
    // The field that records which source the applied document came from.
    Source AndroidConfig::*source;
    // Has to return false before it changes any configuration field, because the next source is
    // tried after a failure and the old values must stand if none works.
    bool (AndroidConfig::*apply)(const std::string&, std::string*);
};

namespace {

// The fields that one A/B test sets.
struct AbTestFields {
    std::string_view name;
    int AndroidConfig::*a;
    int AndroidConfig::*b;
    AbWeights AndroidConfig::*weights;
};

// The names are compared exactly with those in the document, so they have to match
// AbTestDocument::TestNames().
constexpr std::array<AbTestFields, 5> kAbTestFields = {{
    {"ab_0106_firstinterstial", &AndroidConfig::ab_0106_firstinterstial_a,
     &AndroidConfig::ab_0106_firstinterstial_b, &AndroidConfig::ab_0106_firstinterstial_Dic},
    {"ab_0208_sharetask", &AndroidConfig::ab_0208_sharetask_a, &AndroidConfig::ab_0208_sharetask_b,
     &AndroidConfig::ab_0208_sharetask_Dic},
    {"ab_0325_textureunlock", &AndroidConfig::ab_0325_textureunlock_a,
     &AndroidConfig::ab_0325_textureunlock_b, &AndroidConfig::ab_0325_textureunlock_Dic},
    {"ab_0326_splashAds", &AndroidConfig::ab_0326_splashAds_a, &AndroidConfig::ab_0326_splashAds_b,
     &AndroidConfig::ab_0326_splashAds_Dic},
    {"ab_0510_videolist", &AndroidConfig::ab_0510_videolist_a, &AndroidConfig::ab_0510_videolist_b,
     &AndroidConfig::ab_0510_videolist_Dic},
}};

// The test whose group the start-up loader may have kept already, and which is then left alone.
constexpr std::string_view kKeptByLoader = "ab_0510_videolist";

std::string_view SourceName(AndroidConfig::Source source) {
    switch (source) {
        case AndroidConfig::Source::Server:
            return "the content server";
        case AndroidConfig::Source::Cache:
            return "the cache";
        case AndroidConfig::Source::BuiltIn:
            return "the shipped copy";
        case AndroidConfig::Source::None:
            break;
    }
    return "nowhere";
}

// A value the document leaves out keeps what the field held before, be it the default or an
// earlier document's.
template <typename T>
void SetIfGiven(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

}  // namespace

void AndroidConfig::SetContentServer(std::string_view baseAddress) {
    while (!baseAddress.empty() && baseAddress.back() == '/') baseAddress.remove_suffix(1);
    // Trailing slashes are gone by now, so "base//" gives the same addresses as "base". Call this
    // before Start: each Fetch copies its address when it is created, and a later change doesn't
    // reach it.
    const std::string base(baseAddress);
    url = base + std::string(kConfigPath);
    url_FCM = base + std::string(kFcmPath);
    ab_testURL = base + std::string(kAbTestPath);
}

void AndroidConfig::Awake() {
    if (AndroidConfig* first = Instance(); first && first != this) {
        // Start checks this flag, so a duplicate requests nothing even if it still gets that far.
        // Returning here also keeps it from offering its own switch values to the world.
        duplicate_ = true;
        world().Destroy(gameObject());
        return;
    }
    QoSingleMono<AndroidConfig>::Awake();
    world().DontDestroyOnLoad(gameObject());
    // Set before Provide, so whoever finds the switch values in the world can already read through
    // them.
    switchValues_.config = this;
    world().Provide<PlayerSwitchConfig>(switchValues_);
}

void AndroidConfig::OnDestroy() {
    world().Withdraw<PlayerSwitchConfig>(switchValues_);
}

void AndroidConfig::Start() {
    if (duplicate_) return;
    StartRoutine(RequestFCM_Data());
    StartRoutine(RequestConfigData());
    StartRoutine(LoadAB_TestBase());
}

Routine AndroidConfig::RequestConfigData() {
    return Fetch(RemoteConfiguration(), url);
}

Routine AndroidConfig::RequestFCM_Data() {
    return Fetch(PlayTimeRegulation(), url_FCM);
}

Routine AndroidConfig::LoadAB_TestBase() {
    return Fetch(AbTests(), ab_testURL);
}

// The address is taken by value because the routine lives on after its caller returns. The
// document can stay a reference, as each one is a static that lasts as long as the program.
Routine AndroidConfig::Fetch(const Document& document, std::string address) {
    if (webClient && !address.empty()) {
        // A setting of zero or less falls back to the built-in timeout.
        const double timeout =
            requestTimeoutSeconds > 0 ? requestTimeoutSeconds : kRequestTimeoutSeconds;
        WebRequestPtr request = webClient->Get(address, timeout, {}, kMostDocumentBytes);
        co_await Wait(request);
        if (request->succeeded()) {
            // Applied before it is cached, so an unusable reply never overwrites a good cache.
            // Such a reply drops through to the cache below, just like a failed request.
            if (Apply(document, request->text(), Source::Server)) {
                WriteCache(document, request->text());
                ++settled_;
                co_return;
            }
        } else {
            const long status = request->status();
            // The status is named only when above 0, so a request that got no HTTP reply logs just
            // the error name.
            Log::Warning(document.title, ": the content server gave none (",
                         WebErrorName(request->error()),
                         status > 0 ? ", status " + std::to_string(status) : std::string(), ")");
        }
    }
    UseCacheOrShipped(document);
    // Counted even when no source was usable: settled means that the search is over, not that it
    // succeeded.
    ++settled_;
}

bool AndroidConfig::Apply(const Document& document, const std::string& text, Source from) {
    std::string error;
    if (!(this->*document.apply)(text, &error)) {
        Log::Warning(document.title, " from ", SourceName(from), " is unusable (", Private(error),
                     ")");
        return false;
    }
    // Set only after success, so a failed later source doesn't change the recorded one.
    this->*document.source = from;
    Log::Info(document.title, " read from ", SourceName(from));
    return true;
}

void AndroidConfig::UseCacheOrShipped(const Document& document) {
    if (!dataFolder.empty()) {
        const std::filesystem::path cache = dataFolder / document.cacheFile;
        // With an error code, exists reports a failure instead of throwing, and the cache then
        // counts as absent. A missing cache isn't logged, as it is normal on a first start.
        std::error_code unknown;
        if (std::filesystem::exists(cache, unknown)) {
            std::string error;
            if (auto text = Files::ReadText(cache, &error)) {
                // A cache that reads but doesn't apply has been logged by Apply, and the shipped
                // copy gets its turn.
                if (Apply(document, *text, Source::Cache)) return;
            } else {
                Log::Warning(document.title, ": the cache \"", document.cacheFile,
                             "\" does not read (", Private(error), "); ignored");
            }
        }
    }
    if (auto text = resources ? resources->LoadText(document.shipped) : std::nullopt) {
        if (Apply(document, *text, Source::BuiltIn)) return;
    } else {
        Log::Warning(document.title, ": the shipped copy \"", document.shipped, "\" is missing");
    }
    Log::Error(document.title, ": no source gave a usable document; its values stay as they are");
}

void AndroidConfig::WriteCache(const Document& document, const std::string& text) const {
    if (dataFolder.empty()) return;
    std::string error;
    // A failed write is only logged, because the document is already in use; the next start
    // without a server reply then has whatever the cache held before, or the shipped copy.
    if (!Files::WriteAtomic(dataFolder / document.cacheFile, text, &error)) {
        Log::Warning(document.title, ": the cache \"", document.cacheFile,
                     "\" could not be written (", Private(error), ")");
    }
}

// Hides the data folder in log texts: with the folder "/a/b", "/a/b/fcm.json" becomes
// "{data}/fcm.json".
std::string AndroidConfig::Private(std::string text) const {
    const std::string folder = dataFolder.string();
    // An empty search text is found at every position, so the loop below would never end.
    if (folder.empty()) return text;
    for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.replace(at, folder.size(), "{data}");
    return text;
}

// The remote configuration ------------------------------------------------------------------

bool AndroidConfig::ReadJson(const std::string& data, std::string* error) {
    const std::string channel = CommonUtils::GetChannelName();
    auto document = RemoteConfigDocument::Read(data, channel, error);
    // No field has been touched yet, so a refused document leaves the configuration as it was.
    if (!document) return false;
    SetIfGiven(grc_switch, document->grcSwitch);
    SetIfGiven(grc_system, document->grcSwitchNetwork);
    SetIfGiven(tipRewardNumber, document->tipRewardNumber);
    SetIfGiven(randomRewardNUmber, document->randomRewardNumber);
    SetIfGiven(sequinMat, document->sequinMat);
    SetIfGiven(showCommentFrequency, document->showCommentFrequency);
    SetIfGiven(firstShowCommentTemplateNumber, document->firstShowCommentTemplateNumber);
    SetIfGiven(cycleShowcommentTemplateNUmber, document->cycleShowCommentTemplateNumber);
    SetIfGiven(interstitailInterval, document->interstitialInterval);
    SetIfGiven(firstInShowADS, document->firstInShowAds);
    SetIfGiven(first_initial_end_count, document->firstInitialEndCount);
    SetIfGiven(splash_first, document->splashFirst);
    if (document->fcmTime) {
        // Stored before the check, since CheckShowFcmIcon looks at the field as well as at its
        // argument.
        fcm_time = *document->fcmTime;
        CheckShowFcmIcon(fcm_time);
    }
    const std::string version = AdsManager::VersionName();
    Log::Info("tga获取平台： ", channel);
    Log::Info("tga获取版本号： ", version);
    Log::Info("tga获取线上版本号： ", document->channelVersion);
    // A build under review on one of these stores carries the configured version: no adverts.
    const bool underReview = !RemoteConfigDocument::VersionKeyFor(channel).empty() &&
                             version == document->channelVersion;
    // Decided anew by each document. A channel without a version key is never under review; on one
    // with a key, a build "2.3" gets no adverts while the configured version is "2.3", and gets
    // them once that differs.
    shouldShowADS = !underReview;
    // These two are assigned with every document, unlike the values above, which stay when not
    // given.
    brush_initialNUmber = document->brushInitial;
    find_initialNUmber = document->findInitial;
    return true;
}

// The play-time regulation -------------------------------------------------------------------

bool AndroidConfig::ApplyFcmData(const std::string& data, std::string* error) {
    if (!PlayTimeDocument::Read(data, error)) return false;
    // The text is kept, not the parsed document, so CheckFCMState can work the state out again
    // from it.
    fcmData = data;
    CheckFCMState();
    return true;
}

void AndroidConfig::CheckFCMState() {
    if (fcmData.empty()) return;
    std::string error;
    auto document = PlayTimeDocument::Read(fcmData, &error);
    if (!document) {
        Log::Warning("the play-time document is unusable (", error, ")");
        return;
    }
    const std::string channel = CommonUtils::GetChannelName();
    const int before = CurFCMState;
    // When the document gives no state for this channel, the current one stays.
    SetIfGiven(CurFCMState, document->StateFor(channel));
    // Reported only on a change: going from 0 to 1 sends fcm_mode_state 1, and a second run that
    // finds 1 again sends nothing. The notice below is set either way.
    if (CurFCMState != before) {
        OrderedJson property = {{"fcm_mode_state", CurFCMState}};
        Analytics::SetThinkUser(&property);
    }
    ShowFcmNotice(CurFCMState == 1);
    Log::Info("CheckFCMState-渠道：", channel, "--curFcmState：", CurFCMState);
}

void AndroidConfig::CheckShowFcmIcon(const std::string& fcmTime) {
    if (CommonUtils::GetChannelName() == "Taptap") {
        ShowFcmNotice(true);
        return;
    }
    if (fcm_time.empty()) {
        Log::Info("配表数据还未加载到");
        return;
    }
    // Leaves the notice as it is until the date has passed. This method can turn the notice on but
    // never off.
    if (IsTargetBefore(fcmTime)) return;
    ShowFcmNotice(true);
}

bool AndroidConfig::IsTargetBefore(const std::string& targetDate) {
    const std::optional<DateTime> target = Clock::Parse(targetDate);
    // True up to and including the target moment: for a target of 10:00:00 it still holds at
    // 10:00:00 and no longer at 10:00:01. A date that doesn't parse gives false, so the caller
    // shows the notice.
    return target && !(Clock::Now() > *target);
}

void AndroidConfig::ShowFcmNotice(bool shown) {
    // Remembered even when no splash screen exists to show it.
    fcmNoticeShown = shown;
    if (SplashScreenUI* splash = SplashScreenUI::Instance()) splash->ShowFcm(shown);
}

// The A/B tests ------------------------------------------------------------------------------

bool AndroidConfig::ReadAB_test_json(const std::string& data, std::string* error) {
    auto document = AbTestDocument::Read(data, error);
    if (!document) return false;
    // Fills the weights before the draw further down, because RandTotal sorts the player into
    // groups by them. A test that the document leaves out keeps its earlier weights.
    for (const AbTestFields& fields : kAbTestFields) {
        const AbTestDocument::Test* test = document->Find(fields.name);
        if (!test) continue;
        this->*fields.weights = test->weights;
        const std::string name(fields.name);
        for (const auto& [group, weight] : test->weights) {
            // Only groups named after the test, such as "ab_0208_sharetask_a", reach the two
            // number fields; other groups live in the weight list alone.
            if (group == name + "_a") this->*fields.a = weight;
            if (group == name + "_b") this->*fields.b = weight;
        }
    }
    // A kept draw of any value, 0 included, is the player's for good.
    if (!PlayerPrefs::HasKey("RandTotal")) RandTotal();
    return true;
}

// Makes one draw and uses it for all the tests, then stores each test's group under the test's
// name. With weights 50 and 50, a draw of 70 passes the first group (50 is not above 70) and
// stores the second (100 is). An empty weight list stores "NotIncluded".
void AndroidConfig::RandTotal() {
    const int rand = DrawFrom0To99();
    PlayerPrefs::SetInt("RandTotal", rand);
    Log::Info("RandTotal() : ", PlayerPrefs::GetInt("RandTotal"));
    for (const AbTestFields& fields : kAbTestFields) {
        const std::string name(fields.name);
        // Skips the report as well as the store, so the group kept earlier stands.
        if (fields.name == kKeptByLoader && PlayerPrefs::HasKey(name)) continue;
        OrderedJson property = {{name, this->*fields.a < rand ? name + "_b" : name + "_a"}};
        Analytics::SetThinkUser(&property);
        PlayerPrefs::SetString(name, AnalysisAbTest(this->*fields.weights, rand));
    }
    PlayerPrefs::Save();
}

std::string AndroidConfig::AnalysisAbTest(const AbWeights& dic, int rand) {
    return AbTestDocument::GroupFor(dic, rand);
}

int AndroidConfig::DrawFrom0To99() const {
    // A supplied draw is forced into 0 to 99, so 150 counts as 99. Weights that add up to 100
    // therefore always yield a group.
    return randomDraw ? std::clamp(randomDraw(), 0, 99) : Random::Range(0, 100);
}

const AndroidConfig::Document& AndroidConfig::RemoteConfiguration() {
    static const Document document{"the remote configuration", ".conf", "Android_Config",
                                   &AndroidConfig::configSource, &AndroidConfig::ReadJson};
    return document;
}

const AndroidConfig::Document& AndroidConfig::PlayTimeRegulation() {
    static const Document document{"the play-time document", "fcm.json", "Android_FCM_Config",
                                   &AndroidConfig::fcmSource, &AndroidConfig::ApplyFcmData};
    return document;
}

const AndroidConfig::Document& AndroidConfig::AbTests() {
    static const Document document{"the A/B test document", "AB_Test.txt", "AB_Test_CN",
                                   &AndroidConfig::abTestSource, &AndroidConfig::ReadAB_test_json};
    return document;
}

}  // namespace sparvo
