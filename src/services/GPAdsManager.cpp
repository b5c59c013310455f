/*
 * Decides when adverts may play and turns the bridge's named events into effects on the game.
 * Awake offers the single instance to the world under five interfaces, and Start subscribes it to
 * AdsManager. A screen asks whether an advert is available and then shows it; the outcome comes
 * back later as an event that mutes or restores the music, updates counters and raises the static
 * events the screens listen to. The pending reward type is static and shared, so it has to be set
 * before the bridge plays a video.
 */
#include "services/GPAdsManager.h"

#include <algorithm>
#include <cctype>

#include "board/painting/AudioManager.h"
#include "board/painting/GamingUI.h"
#include "board/painting/KeyEvents.h"
#include "catalog/screens/RewardEvents.h"
#include "platform/codec/Json.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/AndroidConfig.h"

namespace sparvo {

namespace {

constexpr int kCountersStopAt = 3;

// 2019-06-14 00:00, long before any advert of this run.
GPAdsManager::Clock::time_point LongAgo() {
    return GPAdsManager::Clock::from_time_t(1560470400);
}

// Uses localtime_r, which fills the caller's own struct rather than a shared one. The pattern
// gives 19 characters for a four-digit year, which fits the buffer with its terminator.
std::string LocalDateTime(GPAdsManager::Clock::time_point at) {
    const std::time_t t = GPAdsManager::Clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return text;
}

// Does nothing when no painting screen exists, so adverts shown from other screens pass through
// here without effect.
void ExitStateTo(ExitState state) {
    if (GamingUI* screen = GamingUI::Instance()) screen->exitState = state;
}

}  // namespace

std::string_view GPAdsManager::Placement(Reward type) {
    switch (type) {
        case Reward::Normal:
            return "";
        case Reward::Template:
            return "template";
        case Reward::Tip:
            return "prop";
        case Reward::RandomReward:
            return "random";
        case Reward::Texture:
            return "texture";
        case Reward::Import:
            return "import_bg";
        case Reward::CreationTemplate:
            return "creat_new";
        case Reward::Bursh:
            return "bursh";
        case Reward::TreasureChest:
            return "gift";
        case Reward::NextOne:
            return "nextOne";
    }
    // Reached by a number outside the enumerators, since screens pass reward types as plain
    // integers that are cast unchecked.
    return "";
}

std::string_view GPAdsManager::Placement(Interstitial type) {
    switch (type) {
        case Interstitial::Normal:
            return "";
        case Interstitial::CONTINUE:
            return "continue";
        case Interstitial::ENTER_EDITOR:
            return "enter_editor";
        case Interstitial::BACK_MENU:
            return "back_menu";
    }
    return "";
}

// Without an AndroidConfig the answer is false, whatever the player's own switch says.
bool GPAdsManager::AdvertsOn() {
    const GPAdsManager* policy = Instance();
    const AndroidConfig* config = AndroidConfig::Instance();
    // Without a policy only the remote switch speaks (the start-up loader's splash decision).
    return config && config->shouldShowADS && (!policy || policy->advertsAllowed);
}

// Lifecycle ---------------------------------------------------------------------------------------

void GPAdsManager::Awake() {
    if (Instance() && Instance() != this) {
        // Start and OnDestroy test this flag, so a second instance neither subscribes to the
        // bridge nor withdraws interfaces it did not provide.
        duplicate_ = true;
        world().Destroy(gameObject());
        return;
    }
    QoSingleMono<GPAdsManager>::Awake();
    dt = LongAgo();
    world().Provide<PaintingAdverts>(*this);
    world().Provide<GalleryAdverts>(*this);
    world().Provide<RewardedAdverts>(*this);
    world().Provide<LookAdverts>(*this);
    world().Provide<AttributionNetwork>(*this);
}

void GPAdsManager::Start() {
    if (duplicate_) return;
    impressionId_ = AdsManager::onImpression.Subscribe(
        [](const std::string& data) { Log::Info("onImpressionDataCallback  data : ", data); });
    // The handlers hold a Ref and look the policy up at each event, so one that arrives after the
    // policy is gone finds null and is dropped.
    Ref<GPAdsManager> self(this);
    attributionId_ = AdsManager::onReyunAttribution.Subscribe([self](const std::string& text) {
        if (GPAdsManager* p = self.Get()) p->OnAttribution(text);
    });
    idId_ = AdsManager::onGetId.Subscribe(
        [](const std::string& id) { Log::Info("获取到的广告id", id); });
    // Wraps a member function as a handler with that same lookup, for events whose whole reaction
    // is one method.
    auto on = [this, self](std::string_view name, void (GPAdsManager::*reaction)()) {
        Listen(name, [self, reaction] {
            if (GPAdsManager* p = self.Get()) (p->*reaction)();
        });
    };
    Listen("BANNER_IMPRESSION", [] {
        OnBannerShow_.Invoke();
        Track("event_1");
    });
    Listen("BANNER_FAILED", [] { Log::Info("Banner加载失败"); });
    Listen("BANNER_CLICK", [] { Log::Info("Banner点击"); });
    Listen("INTERSTITIAL_REQUESTING", [] { Log::Info("插屏广告正在加载中"); });
    Listen("INTERSTITIAL_LOADED", [] { Log::Info("插屏广告加载成功"); });
    Listen("INTERSTITIAL_FAILED", [] { Log::Info("插屏广告加载失败"); });
    on("INTERSTITIAL_OPEN", &GPAdsManager::InterstitialOpened);
    Listen("INTERSTITIAL_CLOSE", [self] {
        if (GPAdsManager* p = self.Get()) p->AdvertEnded(OnCloseInterstitial);
        // Set after AdvertEnded, so subscribers of OnCloseInterstitial still run under the exit
        // state the opening set.
        ExitStateTo(ExitState::List);
    });
    Listen("REWARD_REQUESTING", [] { Log::Info("激励视频正在加载中"); });
    Listen("REWARD_FAILED", [] { Log::Info("激励视频加载失败"); });
    Listen("REWARD_PLAY_ERROR", [self] {
        Log::Info("激励视频播放失败");
        // A video that never played grants nothing and leaves nothing pending.
        if (GPAdsManager* p = self.Get()) p->rewardPlaying_ = false;
        rewardType = Reward::Normal;
    });
    Listen("REWARD_LOADED", [] {
        Log::Info("激励加载成功");
        OnRewardLoaded.Invoke();
    });
    on("REWARD_OPEN", &GPAdsManager::RewardOpened);
    on("REWARD_CLOSE", &GPAdsManager::RewardClosed);
    on("REWARD_COMPLETE", &GPAdsManager::RewardCompleted);
    Listen("SPLASH_LOADED", [] { Log::Info("开屏加载成功"); });
    Listen("SPLASH_IMPRESSION", [] {
        Log::Info("开屏展示成功");
        Track("event_3");
    });
}

void GPAdsManager::OnDestroy() {
    if (duplicate_) return;
    // Each id belongs to the event of its name, so both were kept by Listen and are needed to
    // unsubscribe.
    for (const auto& [name, id] : listening_) AdsManager::On(name).Unsubscribe(id);
    listening_.clear();
    // A negative id means that Start never made this subscription.
    if (impressionId_ >= 0) AdsManager::onImpression.Unsubscribe(impressionId_);
    if (attributionId_ >= 0) AdsManager::onReyunAttribution.Unsubscribe(attributionId_);
    if (idId_ >= 0) AdsManager::onGetId.Unsubscribe(idId_);
    world().Withdraw<PaintingAdverts>(*this);
    world().Withdraw<GalleryAdverts>(*this);
    world().Withdraw<RewardedAdverts>(*this);
    world().Withdraw<LookAdverts>(*this);
    world().Withdraw<AttributionNetwork>(*this);
}

void GPAdsManager::Listen(std::string_view eventName, std::function<void()> reaction) {
    listening_.emplace_back(std::string(eventName),
                            AdsManager::On(eventName).Subscribe(std::move(reaction)));
}

// Interstitials -----------------------------------------------------------------------------------

bool GPAdsManager::IsTimeMoreThanCD() const {
    const AndroidConfig* config = AndroidConfig::Instance();
    // Seconds to wait after the last advert ended; 30 without a config. With 30, a check 29
    // seconds after the end fails and one at exactly 30 passes.
    const int interval = config ? config->interstitailInterval : 30;
    return now() - dt >= std::chrono::seconds(interval);
}

bool GPAdsManager::IsAviableInterstitial(const std::string& pos) const {
    // Kept even when the answer is no. InterstitialOpened reports this position, so a screen has
    // to make this check before it shows an interstitial for the position to be its own.
    backPosition = pos;
    if (!AdvertsOn() || !IsTimeMoreThanCD()) return false;
    // Counts a request only once the switches and the waiting time allow an advert, whether or not
    // the bridge has one ready.
    Track("event_4");
    OrderedJson properties{{"position", pos}};
    Analytics::SetThinkTrackEvent("interstitial_request", &properties);
    return AdsManager::HasInterstitial();
}

void GPAdsManager::ShowInterstitial(Interstitial type) {
    const AndroidConfig* config = AndroidConfig::Instance();
    const int needed = config ? config->first_initial_end_count : 30;
    // The count has to exceed the threshold: with 30 needed, a stored 30 still returns and 31
    // shows. The waiting time is not tested here but in IsAviableInterstitial, so callers have to
    // ask that first.
    if (!AdvertsOn() || PlayerPrefs::GetInt("first_initial_end_count") <= needed) return;
    interstitialType = type;
    AdsManager::ShowInterstitial(std::string(Placement(type)));
    const int shown = PlayerPrefs::GetInt("showInterstitialCount") + 1;
    PlayerPrefs::SetInt("showInterstitialCount", shown);
    // Sends the running total, so a key-event rule can fire at a given number of interstitials; -1
    // says that the number has no divisor.
    world().Use<KeyEvents>().KeyEvent("inter_num", shown, -1);
}

void GPAdsManager::ShowInterstitial(int type, const std::string&) {
    // The position is dropped here; the opening event uses the one remembered by the availability
    // check.
    ShowInterstitial(static_cast<Interstitial>(type));
}

void GPAdsManager::InterstitialOpened() {
    Log::Info("插屏广告打开");
    Track("event_5");
    Mute();
    OrderedJson properties{{"position", backPosition}};
    Analytics::SetThinkTrackEvent("interstitial_show", &properties);
    ExitStateTo(ExitState::Interstitial);
    if (!PlayerPrefs::HasKey("anyShowAd")) PlayerPrefs::SetInt("anyShowAd", 1);
    // An interstitial counts towards its own total and the one it shares with rewarded videos.
    CountUpToThree("first_two_interstitials");
    CountUpToThree("first_two_ads");
}

// Shared ending of interstitials and rewarded videos. Subscribers run first, then the waiting time
// starts again from now, then the music returns, so a subscriber still sees the previous end time
// in dt.
void GPAdsManager::AdvertEnded(Event<>& raised) {
    raised.Invoke();
    SaveLastPlayAdsTime();
    Unmute();
}

void GPAdsManager::SaveLastPlayAdsTime() {
    // IsTimeMoreThanCD measures from this value, so a rewarded video also delays the next
    // interstitial.
    dt = now();
    PlayerPrefs::SetString("LastPlayADSTime", LocalDateTime(dt));
    PlayerPrefs::Save();
}

// Rewarded adverts --------------------------------------------------------------------------------

bool GPAdsManager::IsAvailableRewardVideo() const {
    return AdvertsOn() && AdsManager::HasRewardVideo();
}

void GPAdsManager::ReportRewardRequest(const std::string& placement) {
    world().Use<RewardEvents>().RewardRequested(placement);
}

void GPAdsManager::ShowRewarded(Reward type) {
    if (!AdvertsOn()) return;
    // Type and flag are set before the bridge is called, so an event raised during that call
    // already finds the right reward pending.
    rewardType = type;
    rewardPlaying_ = true;
    const int shown = PlayerPrefs::GetInt("ShowRewardedCount") + 1;
    PlayerPrefs::SetInt("ShowRewardedCount", shown);
    AdsManager::ShowRewardVideo(std::string(Placement(type)));
    world().Use<KeyEvents>().KeyEvent("reward_num", shown, -1);
}

void GPAdsManager::RewardOpened() {
    Log::Info("激励打开");
    OnRewardOpen.Invoke();
    Mute();
    ChangeExitState();
}

// Chooses the exit state from the pending reward, so it relies on ShowRewarded having set
// rewardType. Tip and RandomReward share the prop state, and types without a case leave the
// current state alone.
void GPAdsManager::ChangeExitState() {
    switch (rewardType) {
        case Reward::Template:
            ExitStateTo(ExitState::Unlock_Template_Reward);
            break;
        case Reward::Tip:
        case Reward::RandomReward:
            ExitStateTo(ExitState::Unlock_Prop_Reward);
            break;
        case Reward::Texture:
            ExitStateTo(ExitState::Unlock_Texture_Reward);
            break;
        default:
            break;
    }
}

void GPAdsManager::RewardCompleted() {
    // One advert grants once: a second completion of the same advert is dropped.
    if (!rewardPlaying_) {
        Log::Warning("激励观看完成 without a rewarded advert playing: ignored");
        return;
    }
    // Cleared before the subscribers run: a subscriber that starts another video sets it again,
    // and that new video can then still grant its reward.
    rewardPlaying_ = false;
    Log::Info("激励观看完成");
    Track("event_7");
    // The reward type is not reset on completion, so subscribers can read from it what to grant.
    AdvertEnded(OnWatchRewardedCompleted_);
    if (!PlayerPrefs::HasKey("anyShowAd")) PlayerPrefs::SetInt("anyShowAd", 1);
    CountUpToThree("first_two_rewards");
    CountUpToThree("first_two_ads");
}

void GPAdsManager::RewardClosed() {
    Log::Info("中途关闭广告");
    rewardPlaying_ = false;
    AdvertEnded(OnCloseRewardVideo_);
    // Closed before its end: the pending reward is void, so that no later event grants it.
    rewardType = Reward::Normal;
}

// Banner ------------------------------------------------------------------------------------------

void GPAdsManager::ShowBanner() {
    // The first banner needs a stored count of at least 2.
    if (AdvertsOn() && PlayerPrefs::GetInt("first_initial_end_count") > 1) AdsManager::ShowBanner();
}

void GPAdsManager::DestroyBanner() {
    AdsManager::DestoryBanner();
}

bool GPAdsManager::CommentTF() const {
    const AndroidConfig* config = AndroidConfig::Instance();
    return config && config->commentTF;
}

RewardedAdverts::Numbers GPAdsManager::RewardNumbers() const {
    const AndroidConfig* config = AndroidConfig::Instance();
    // Without a config the caller gets a default-constructed Numbers.
    if (!config) return {};
    return {.findInitial = config->find_initialNUmber,
            .brushInitial = config->brush_initialNUmber,
            .tipReward = config->tipRewardNumber,
            .magicWandReward = config->magicWandRewardNumber,
            .randomReward = config->randomRewardNUmber};
}

// Music, counters, attribution --------------------------------------------------------------------

void GPAdsManager::Mute() {
    if (AudioManager* audio = AudioManager::Instance())
        if (AudioSource* music = audio->StartBGPlayer.Get()) music->SetVolume(0);
}

void GPAdsManager::Unmute() {
    AudioManager* audio = AudioManager::Instance();
    AudioSource* music = audio ? audio->StartBGPlayer.Get() : nullptr;
    // Restores only music that is practically silent, so a track already playing at another volume
    // is not pushed to full. A MusicState other than 0 keeps it silent after the advert.
    if (music && music->volume() <= 0.1f && PlayerPrefs::GetInt("MusicState") == 0)
        music->SetVolume(1);
}

// Successive calls store 1, 2 and 3; after that the value stays at 3 and is no longer written.
void GPAdsManager::CountUpToThree(const char* key) {
    const int count = PlayerPrefs::GetInt(key);
    if (count < kCountersStopAt) PlayerPrefs::SetInt(key, count + 1);
}

void GPAdsManager::Track(const std::string& token) {
    Analytics::LogReYunEvent(token);
}

void GPAdsManager::OnAttribution(const std::string& text) {
    Log::Info("热云归因数据", text);
    if (text.empty()) return;
    // Parsing without exceptions marks malformed text as discarded, and the next line returns
    // before any preference is changed.
    const auto document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return;
    const auto info = document.find("info");
    if (info == document.end() || !info->is_object()) return;
    // Gives an empty string when the member is absent or is not a string, so get is not called on
    // another type.
    auto member = [&info](const char* name) -> std::string {
        const auto found = info->find(name);
        return found != info->end() && found->is_string() ? found->get<std::string>() : "";
    };
    const std::string result = member("result");
    const AndroidConfig* config = AndroidConfig::Instance();
    const std::string system = config ? config->grc_system : "";
    // With no list configured the result is stored as it came. Otherwise it has to occur within
    // grc_system: for "abc,def", the result "abc" is stored and "xyz" becomes "olduser". An empty
    // result is found in any string, so it is stored empty.
    if (system.empty()) {
        Log::Info("network 保存network ： ", result);
        PlayerPrefs::SetString("adjustNetWork", result);
    } else if (system.find(result) != std::string::npos) {
        PlayerPrefs::SetString("adjustNetWork", result);
    } else {
        Log::Info("network 设置为olduser");
        PlayerPrefs::SetString("adjustNetWork", "olduser");
    }
    // The dialog rule uses the stored name, which may be "olduser", while fcmNetWork and
    // FcmNetWork keep the result as received.
    setDownloadDialog(PlayerPrefs::GetString("adjustNetWork"));
    PlayerPrefs::SetString("fcmNetWork", result);
    FcmNetWork = result;
}

// Turns the bridge's download dialog off, except when grc_switch is 1 and the network is empty or
// begins with "organic" in any letter case. In that exception the bridge is not called and keeps
// its present setting.
void GPAdsManager::setDownloadDialog(const std::string& netWork) {
    const AndroidConfig* config = AndroidConfig::Instance();
    const bool grc = config && config->grc_switch == 1;
    std::string lower = netWork;
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (grc && (netWork.empty() || lower.starts_with("organic"))) return;
    if (grc) Log::Info("netWork  organic : ", netWork);
    AdsManager::SetDownloadDialog(false);
}

}  // namespace sparvo
