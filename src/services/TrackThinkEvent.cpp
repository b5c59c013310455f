/*
 * Turns what happens in the game into analytics events and user properties, with counters and
 * first-time flags kept in PlayerPrefs. Awake provides ten small adapters, one for each analytics
 * interface; they take the screens' calls, turn an item into a Template where needed and mostly
 * forward to the owner, whose methods fill a property object and pass it to Send. Start reports
 * the launch. Advert impressions arrive through AdsManager::onImpression, go out as an event and
 * add to stored revenue totals. A second instance marks itself as a duplicate in Awake and then
 * neither provides nor reports anything.
 */
#include "services/TrackThinkEvent.h"

#include <cmath>

#include "board/painting/PaintingGallery.h"
#include "platform/codec/JsonReader.h"
#include "platform/codec/NumberText.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/host/DeviceInfo.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/CommonUtils.h"
#include "services/KeyEventMgr.h"
#include "services/VkAnalytics.h"

namespace sparvo {

namespace {

// Length of the period in which impressions still add to "ltv0", counted from the time stored
// under "LTV0_Time".
constexpr int64_t kSecondsOfADay = 86400;

// Knows two names: every type other than Reward, IAP included, is reported as "free". WandTypeText
// is the one that tells IAP apart.
std::string TypeText(TemplateType type) {
    return type == TemplateType::Reward ? "reward" : "free";
}

// The magic wand names the third type too.
std::string WandTypeText(TemplateType type) {
    // Lists each type without a default, so compilers that check switches can point here when a
    // type is added. A value outside the list gives an empty text.
    switch (type) {
        case TemplateType::Free:
            return "free";
        case TemplateType::Reward:
            return "reward";
        case TemplateType::IAP:
            return "iap";
    }
    return {};
}

}  // namespace

// Copies the fields the events need, so the methods below work without an ItemData. The type goes
// in as TypeText gives it; ToolUsed and ChooseTemplate overwrite it afterwards with their own.
TrackThinkEvent::Template TrackThinkEvent::Template::Of(const ItemData& item) {
    return {item.picName, TypeText(item.templateType), item.activeTime, item.isNew, item.index};
}

// Life ---------------------------------------------------------------------------------------

void TrackThinkEvent::Awake() {
    // Must come before the base Awake and the Provide calls, so that a second instance does not
    // take the first one's place. The flag is what Start and OnDestroy check later.
    if (Instance() && Instance() != this) {
        duplicate_ = true;
        world().Destroy(gameObject());
        return;
    }
    QoSingleMono<TrackThinkEvent>::Awake();
    // The adapters forward through owner, so it has to be set before the first Provide makes any
    // of them reachable.
    paintingCalls_.owner = startupCalls_.owner = groupCalls_.owner = switchCalls_.owner =
        rewardCalls_.owner = lookCalls_.owner = toolCalls_.owner = galleryCalls_.owner =
            creationCalls_.owner = shareCalls_.owner = this;
    world().Provide<PaintingAnalytics>(paintingCalls_);
    world().Provide<StartupEvents>(startupCalls_);
    world().Provide<UserGroupReport>(groupCalls_);
    world().Provide<PlayerSwitchReport>(switchCalls_);
    world().Provide<RewardEvents>(rewardCalls_);
    world().Provide<LookAnalytics>(lookCalls_);
    world().Provide<ToolAnalytics>(toolCalls_);
    world().Provide<GalleryAnalytics>(galleryCalls_);
    world().Provide<CreationAnalytics>(creationCalls_);
    world().Provide<ShareAnalytics>(shareCalls_);
    Ref<TrackThinkEvent> self(*this);
    // The subscription is held by AdsManager and not by this object, so the callback looks the
    // tracker up through a Ref and does nothing if it is gone.
    impressionSubscription_ = AdsManager::onImpression.Subscribe([self](const std::string& data) {
        if (TrackThinkEvent* t = self.Get()) {
            // Both methods parse the same raw text on their own terms. An impression whose
            // networkName is "未知" is dropped as an event, yet its ecpm still counts towards the
            // totals.
            t->ADS_information_event(data);
            t->impressionCallBack(data);
        }
    });
}

void TrackThinkEvent::Start() {
    // The launch was already reported by the first instance, or will be, and a duplicate would add
    // a second start.
    if (!duplicate_) AppStart();
}

void TrackThinkEvent::OnDestroy() {
    // A duplicate left Awake before it subscribed or provided anything, so it has nothing to take
    // back.
    if (duplicate_) return;
    AdsManager::onImpression.Unsubscribe(impressionSubscription_);
    world().Withdraw<PaintingAnalytics>(paintingCalls_);
    world().Withdraw<StartupEvents>(startupCalls_);
    world().Withdraw<UserGroupReport>(groupCalls_);
    world().Withdraw<PlayerSwitchReport>(switchCalls_);
    world().Withdraw<RewardEvents>(rewardCalls_);
    world().Withdraw<LookAnalytics>(lookCalls_);
    world().Withdraw<ToolAnalytics>(toolCalls_);
    world().Withdraw<GalleryAnalytics>(galleryCalls_);
    world().Withdraw<CreationAnalytics>(creationCalls_);
    world().Withdraw<ShareAnalytics>(shareCalls_);
}

// Reports a launch in a fixed order: what is sent once per install, then the days of play, then
// version, build and channel. One reading of the clock serves all steps, so a launch around
// midnight cannot fall on two days.
void TrackThinkEvent::AppStart() {
    const DateTime now = Clock::Now();
    // An unset key reads as 0, which marks the first launch. The flag is set here and written out
    // by the Save at the end.
    if (PlayerPrefs::GetInt("FirstInApp") == 0) {
        Analytics::SetThinkTrackEvent("first_open", nullptr);
        UserProperty("first_open_app", Clock::Format(now));
        PlayerPrefs::SetInt("FirstInApp", 1);
        firstLoadingDay = now;
    }
    // Has a flag of its own, so an install that already has "FirstInApp" still reports its memory
    // size once.
    if (PlayerPrefs::GetInt("HasTrackMemorySize") == 0) {
        UpLoadUserMemorySize(DeviceInfo::SystemMemoryMB());
        PlayerPrefs::SetInt("HasTrackMemorySize", 1);
    }
    dateTime = now;
    UpLoadUserLoadingDays(now);
    const std::string version = CommonUtils::GetVerName();
    // Written at the first launch that finds no value and left alone afterwards. It has to be
    // stored before VersionCode, which sends it along, and before FirstTime compares it with the
    // running version.
    if (!PlayerPrefs::HasKey("install_version")) PlayerPrefs::SetString("install_version", version);
    VersionCode(version);
    BuildVersion(CommonUtils::GetVersionCode());
    ChannelName(CommonUtils::GetChannelName());
    PlayerPrefs::Save();
}

// Sending ------------------------------------------------------------------------------------

void TrackThinkEvent::Send(const std::string& name, OrderedJson& properties) {
    Analytics::SetThinkTrackEvent(name, &properties);
}

void TrackThinkEvent::SendUser(OrderedJson& properties) {
    Analytics::SetThinkUser(&properties);
}

bool TrackThinkEvent::IsTestTemplate(const std::string& id) {
    // The key is checked first, so with no test template stored no id can match, whatever
    // GetString gives for an absent key.
    return PlayerPrefs::HasKey("CurrentTemplate_picName") &&
           id == PlayerPrefs::GetString("CurrentTemplate_picName");
}

// The common set of template properties. The keys go out exactly as spelled, so changing one,
// "upadte_time" for instance, changes the property that the analytics receives.
void TrackThinkEvent::TemplateBlock(OrderedJson& p, const Template& t) {
    p["id"] = t.id;
    p["template_type"] = t.templateType;
    p["upadte_time"] = t.updateTime;
    p["is_new"] = t.isNew;
    p["position"] = t.index;
    p["test_template"] = IsTestTemplate(t.id);
}

void TrackThinkEvent::TemplateEventOf(const std::string& name, const Template& t) {
    TemplateBlock(properties_, t);
    Send(name, properties_);
}

// Serves both shares and saves. The kind goes out as "share_type" in either case, so the event
// name is what tells the two apart.
void TrackThinkEvent::KeptPictureEvent(const std::string& name, const Template& t,
                                       const std::string& kind) {
    properties_["id"] = t.id;
    properties_["template_type"] = t.templateType;
    properties_["upadte_time"] = t.updateTime;
    properties_["is_new"] = t.isNew;
    properties_["share_type"] = kind;
    properties_["position"] = t.index;
    properties_["test_template"] = IsTestTemplate(t.id);
    Send(name, properties_);
}

// Tool events carry the template without its update time, so TemplateBlock cannot be used for
// them.
void TrackThinkEvent::ToolEvent(const std::string& name, const Template& t) {
    properties_["id"] = t.id;
    properties_["template_type"] = t.templateType;
    properties_["is_new"] = t.isNew;
    properties_["position"] = t.index;
    properties_["test_template"] = IsTestTemplate(t.id);
    Send(name, properties_);
}

// For events with a single text property, whose name differs between events and is therefore
// passed in.
void TrackThinkEvent::OnePosition(const std::string& event, const std::string& property,
                                  const std::string& value) {
    properties_[property] = value;
    Send(event, properties_);
}

// Raises a stored count by one and reports the new value as a user property. With nothing stored
// the first call reports 1, the next 2.
void TrackThinkEvent::Counter(const std::string& key, const std::string& property) {
    const int value = PlayerPrefs::GetInt(key) + 1;
    UserProperty(property, value);
    PlayerPrefs::SetInt(key, value);
}

// Template events ----------------------------------------------------------------------------

void TrackThinkEvent::UpLoadChooseTemplate(const Template& t) {
    // The id is part of the key, so each template has its own count. The event carries the count
    // with this choice included: the first choice of a template sends 1.
    const std::string key = "ChooseTemplateFrequency" + t.id;
    const int frequency = PlayerPrefs::GetInt(key) + 1;
    properties_["id"] = t.id;
    properties_["template_type"] = t.templateType;
    properties_["upadte_time"] = t.updateTime;
    properties_["is_new"] = t.isNew;
    properties_["frequency"] = frequency;
    properties_["position"] = t.index;
    properties_["test_template"] = IsTestTemplate(t.id);
    Send("choose_template", properties_);
    PlayerPrefs::SetInt(key, frequency);
}

void TrackThinkEvent::UpLoadStartEditor(const Template& t) {
    TemplateEventOf("start_editor", t);
}

void TrackThinkEvent::UpLoadComplete(const Template& t, bool isFreeModel) {
    properties_["id"] = t.id;
    properties_["template_type"] = t.templateType;
    properties_["upadte_time"] = t.updateTime;
    properties_["is_new"] = t.isNew;
    properties_["position"] = t.index;
    // The property is present just for free models; otherwise it is left out and not sent as
    // false.
    if (isFreeModel) properties_["isFreeModel"] = true;
    properties_["test_template"] = IsTestTemplate(t.id);
    Send("complete", properties_);
}

// Unlike the overload above, this one sends a ready list of items to VkAnalytics, as page content
// of "gameindex". CreationCalls::Complete uses both overloads for one finished picture.
void TrackThinkEvent::UpLoadComplete(const OrderedJson& items) {
    VkAnalytics::LogTaskEventWithPageNew("gameindex", "content", "complete", true, items);
}

void TrackThinkEvent::UpLoadBackMenu(const Template& t) {
    TemplateEventOf("back_menu", t);
}

void TrackThinkEvent::UpLoadShare(const Template& t, const std::string& shareType) {
    KeptPictureEvent("share", t, shareType);
}

void TrackThinkEvent::UpLoadSave(const Template& t, const std::string& saveType) {
    KeptPictureEvent("save", t, saveType);
}

void TrackThinkEvent::UpLoadContinue(const Template& t) {
    TemplateEventOf("continue", t);
}

void TrackThinkEvent::UpLoadUseFindTool(const Template& t) {
    ToolEvent("use_find", t);
}

void TrackThinkEvent::UpLoadUseMagicWandTool(const Template& t) {
    ToolEvent("use_brush", t);
}

// Adverts and rewards ------------------------------------------------------------------------

void TrackThinkEvent::UpLoadRewardRequest(const std::string& pos) {
    OnePosition("reward_request", "reward_position", pos);
}
void TrackThinkEvent::UpLoadRewardShow(const std::string& pos) {
    OnePosition("reward_show", "reward_position", pos);
}
void TrackThinkEvent::UpLoadInterstitialRequest(const std::string& pos) {
    OnePosition("interstitial_request", "interstitial_position", pos);
}
void TrackThinkEvent::UpLoadInterstitialShow(const std::string& pos) {
    OnePosition("interstitial_show", "interstitial_position", pos);
}
// Showing and closing a pop-up share the property "pop_position", so both events can be grouped by
// the same place.
void TrackThinkEvent::UpLoadPopShow(const std::string& pos) {
    OnePosition("reward_appear", "pop_position", pos);
}
void TrackThinkEvent::UpLoadPopClose(const std::string& pos) {
    OnePosition("reward_close", "pop_position", pos);
}

// ChargesGranted sends every tool other than "brush" here. The properties match those of
// UpLoadBrushGet, and the event name alone tells the tools apart.
void TrackThinkEvent::UpLoadPropGet(const std::string& templateId, const std::string& getPosition,
                                    int number) {
    properties_["id"] = templateId;
    properties_["get_position"] = getPosition;
    properties_["get_number"] = number;
    Send("get_prop", properties_);
}

void TrackThinkEvent::UpLoadBrushGet(const std::string& templateId, const std::string& getPosition,
                                     int number) {
    properties_["id"] = templateId;
    properties_["get_position"] = getPosition;
    properties_["get_number"] = number;
    Send("get_brush", properties_);
}

// Sends an impression's details as an event. Empty text, text that does not parse and JSON that is
// not an object are dropped without an event.
void TrackThinkEvent::ADS_information_event(const std::string& data) {
    if (data.empty()) return;
    Log::Info("ADS_information_event data : ", data);
    auto json = JsonText::Parse(data);
    if (!json || !json->is_object()) return;
    OrderedJson properties = OrderedJson::object();
    // Every key is filled, an absent one with an empty text, so the event has the same five
    // properties whatever the advert network left out. Numbers are turned into text as well, which
    // the comparison with "0" below relies on.
    for (const char* key : {"adtype", "networkName", "instanceID", "ecpm", "scenes"}) {
        auto it = json->find(key);
        properties[key] = it == json->end() ? std::string() : JsonReader::TextOf(*it);
    }
    // These values mean that the network did not identify the advert ("未知" is Chinese for
    // unknown). One of them is enough to drop the event, while an empty text from an absent key is
    // not.
    if (properties["adtype"] == "未知" || properties["networkName"] == "未知" ||
        properties["instanceID"] == "0")
        return;
    Send("ads_information_event", properties);
}

// Adds an impression's ecpm to the stored totals: to "ltv0" during the first day, and to the
// interstitial or reward total according to adtype.
void TrackThinkEvent::impressionCallBack(const std::string& data) {
    Log::Info("获取到的ecpm", data);
    auto json = JsonText::Parse(data);
    if (!json || !json->is_object() || !json->contains("ecpm")) return;
    const Json& value = (*json)["ecpm"];
    std::optional<double> ecpm;
    // The value may come as text or as a number, "12.5" or 12.5. Any other kind, or text that is
    // not a number, leaves ecpm unset and ends the method below.
    if (value.is_string()) {
        if (auto number = NumberText::ParseFloat(value.get<std::string>())) ecpm = *number;
    } else if (value.is_number()) {
        ecpm = value.get<double>();
    }
    // The totals are stored and built upon, so a single NaN, infinity or negative value would
    // spoil every later report. Zero is let through.
    if (!ecpm || !std::isfinite(*ecpm) || *ecpm < 0) return;
    if (PlayerPrefs::HasKey("LTV0_Time")) {
        auto since = Clock::Parse(PlayerPrefs::GetString("LTV0_Time"));
        // A stored time that cannot be parsed gives -1, which the range check below refuses, as it
        // does a clock set back to before that time.
        const int64_t seconds =
            since ? Clock::Now().SecondsSince2000() - since->SecondsSince2000() : -1;
        if (seconds >= 0 && seconds <= kSecondsOfADay) {
            // ecpm is a price for a thousand impressions, so one impression adds a thousandth of
            // it, scaled by 6.5 and 100. An ecpm of 20 adds 20 / 1000 * 6.5 * 100 = 13 to the
            // stored sum.
            const float ltv0 =
                PlayerPrefs::GetFloat("ltv0") + static_cast<float>(*ecpm / 1000 * 6.5 * 100);
            PlayerPrefs::SetFloat("ltv0", ltv0);
            // Takes both factors out again before reporting: a sum of 13 goes out as 13 / 100 /
            // 6.5 = 0.02. The stored sum keeps the scaled form, so the two places must change
            // together. The last argument is -1 where AddRevenue passes its count.
            if (KeyEventMgr* keys = KeyEventMgr::Instance())
                keys->KeyEvents("ltv_0", ltv0 / 100 / 6.5, -1);
        }
    }
    const Json& type = (*json)["adtype"];
    // An adtype that is absent or not text becomes empty and matches neither branch, so no total
    // per type grows.
    const std::string adtype = type.is_string() ? type.get<std::string>() : std::string();
    if (adtype == "inter") {
        Log::Info("inter ecpm: ", *ecpm);
        AddRevenue("interIndex", "totalEcpm", "inter_ecpm", *ecpm);
    } else if (adtype == "reward") {
        Log::Info("rewardecpm ecpm: ", *ecpm);
        AddRevenue("rewardIndex", "rewardtotalEcpm", "reward_ecpm", *ecpm);
    }
}

// Keeps a count and a sum for one kind of advert and reports the running values, not the single
// impression. With 2 impressions and a sum of 30 stored, an ecpm of 20 reports 50 with index 3.
// Both are stored even when there is no KeyEventMgr to tell.
void TrackThinkEvent::AddRevenue(const std::string& indexKey, const std::string& totalKey,
                                 const std::string& keyEvent, double ecpm) {
    const int index = PlayerPrefs::GetInt(indexKey) + 1;
    const float total = PlayerPrefs::GetFloat(totalKey) + static_cast<float>(ecpm);
    PlayerPrefs::SetInt(indexKey, index);
    PlayerPrefs::SetFloat(totalKey, total);
    if (KeyEventMgr* keys = KeyEventMgr::Instance()) keys->KeyEvents(keyEvent, total, index);
}

// Screens and panels -------------------------------------------------------------------------

void TrackThinkEvent::UpLoadSettingClick(const std::string& pos) {
    OnePosition("setting_click", "witch_click", pos);
}
void TrackThinkEvent::UpLoadClickChangeShareTheme() {
    PlainEvent("share_change_theme");
}
void TrackThinkEvent::UpLoadComment(const std::string& state) {
    OnePosition("comment", "comment_state", state);
}
void TrackThinkEvent::UpLoadAppExit(const std::string& pos) {
    OnePosition("app_end", "end_position", pos);
}

void TrackThinkEvent::UpLoadClcikChangeSequin(const std::string& changePos,
                                              const std::string& templateId) {
    properties_["change_sequin_position"] = changePos;
    properties_["template_id"] = templateId;
    Send("texture_click", properties_);
}

void TrackThinkEvent::UpLoadCompleteChangeSequin(const std::string& changePos,
                                                 const std::string& templateId,
                                                 const std::string& textureId,
                                                 const std::string& textureType) {
    properties_["change_sequin_position"] = changePos;
    properties_["template_id"] = templateId;
    properties_["texture_id"] = textureId;
    properties_["texture_type"] = textureType;
    Send("texture_complete", properties_);
}

void TrackThinkEvent::UpLoadInShareTime(float seconds) {
    properties_["duration"] = seconds;
    Send("share_times", properties_);
}

// For events whose name says it all: a null pointer is passed in place of a property object, and
// properties_ is not touched.
void TrackThinkEvent::PlainEvent(const std::string& name) {
    Analytics::SetThinkTrackEvent(name, nullptr);
}

void TrackThinkEvent::UpLoadClickCanvasBack(const std::string& pos) {
    OnePosition("canvas_back", "creation_back_pos", pos);
}

void TrackThinkEvent::UpLoadUserGift_Achieve(int times) {
    properties_["times"] = times;
    Send("gift_achieve", properties_);
}
void TrackThinkEvent::UpLoadUserGet_Gift(int times) {
    properties_["times"] = times;
    Send("get_gift", properties_);
}
void TrackThinkEvent::UpLoadUserClick_Gift() {
    PlainEvent("click_gift");
}

void TrackThinkEvent::BaseTrackProductNameEvent(const std::string& msg) {
    OnePosition("feedback_submit", "content", msg);
}

void TrackThinkEvent::Feedback_new(int questionType, const std::string& content,
                                   bool contactGiven) {
    // The contact itself (a phone number, an address) names the player: it goes to the
    // feedback page, and the event only says whether there was one.
    properties_["question_type"] = questionType;
    properties_["content"] = content;
    properties_["contact"] = contactGiven ? "given" : "";
    Send("feedback_new", properties_);
}

void TrackThinkEvent::StoreScoring(int result, int stars, int enterType, const std::string& page) {
    properties_["result"] = result;
    properties_["stars"] = stars;
    properties_["entertype"] = enterType;
    properties_["page"] = page;
    Send("StoreScoring", properties_);
}

// The key is both the PlayerPrefs entry and the event name, so a task name must not equal a key
// that PlayerPrefs holds for something else. The count sent includes this call, starting at 1.
void TrackThinkEvent::TaskEvent(const std::string& key) {
    const int times = PlayerPrefs::GetInt(key) + 1;
    PlayerPrefs::SetInt(key, times);
    properties_["times"] = times;
    Send(key, properties_);
}

void TrackThinkEvent::UpLoadAgreement(const std::string& state) {
    OnePosition("user_agreement", "comment_state", state);
}

// First-time events --------------------------------------------------------------------------

void TrackThinkEvent::FirstTime(const std::string& flag, const std::string& event,
                                OrderedJson& properties, const std::string& token,
                                const std::string& second) {
    // True while the running version is the one first installed. A player who installed 1.0 and
    // now runs 1.1 sends no first-time events, even for things done for the first time.
    const bool freshInstall =
        PlayerPrefs::GetString("install_version") == CommonUtils::GetVerName();
    if (!freshInstall || PlayerPrefs::HasKey(flag)) {
        // Leaves the caller's object empty although nothing is sent, so the properties cannot slip
        // into a later event that uses the same object.
        properties = OrderedJson::object();
        return;
    }
    Log::Info(event);
    // One occasion is reported three ways: the event with its properties, the token through
    // LogReYunEvent, and a second event without properties.
    Send(event, properties);
    Analytics::LogReYunEvent(token);
    PlainEvent(second);
    // Set after sending and saved at once, so the flag does not wait for a later save and the
    // event is not repeated at the next start.
    PlayerPrefs::SetInt(flag, 1);
    PlayerPrefs::Save();
}

void TrackThinkEvent::First_start_editor(const Template& t) {
    // Uses an object of its own and not properties_, because FirstTime may empty it without
    // sending. The test template mark is not part of the first-time events.
    OrderedJson p = OrderedJson::object();
    p["id"] = t.id;
    p["template_type"] = t.templateType;
    p["upadte_time"] = t.updateTime;
    p["is_new"] = t.isNew;
    p["position"] = t.index;
    FirstTime("first_start_editor", "first_start_editor", p, "start_editor_1", "start_editor_1");
}

void TrackThinkEvent::First_complete(const Template& t) {
    OrderedJson p = OrderedJson::object();
    p["id"] = t.id;
    p["template_type"] = t.templateType;
    p["upadte_time"] = t.updateTime;
    p["is_new"] = t.isNew;
    p["position"] = t.index;
    FirstTime("first_complete", "first_complete", p, "complete_1", "complete_1");
}

void TrackThinkEvent::Interstitial_show_first(const std::string& pos) {
    OrderedJson p = OrderedJson::object();
    p["interstitial_position"] = pos;
    // The flag begins with a capital and the event does not. The flag is a stored key, so changing
    // its spelling would send the event again to players who already have it.
    FirstTime("Interstitial_show_first", "interstitial_show_first", p, "Interstitial_1",
              "Interstitial_show_1");
}

void TrackThinkEvent::Reward_show_first(const std::string& pos) {
    OrderedJson p = OrderedJson::object();
    p["reward_position"] = pos;
    FirstTime("reward_show_first", "reward_show_first", p, "reward_1", "reward_show_1");
}

// User properties ----------------------------------------------------------------------------

void TrackThinkEvent::UpLoadUserMemorySize(int megabytes) {
    UserProperty("memory_size", megabytes);
}

void TrackThinkEvent::UpLoadUserLoadingDays(const DateTime& now) {
    // Consecutive days of play: a start on the day after the last one counts one more day, and
    // the longest run so far is reported when it grows; a gap of a day or more starts again at 1.
    if (!PlayerPrefs::HasKey("LoadingDays")) PlayerPrefs::SetInt("LoadingDays", 1);
    const std::string last = PlayerPrefs::GetString("LastLoadingDay");
    // With no stored day, or one that cannot be parsed, today is taken, so the gap is 0 and the
    // count stays as it is.
    const DateTime lastDay = Clock::Parse(last).value_or(now);
    // Counts calendar days, not spans of 24 hours: a start at 23:50 and another at 00:10 are one
    // day apart. A second start on the same day gives 0 and changes no count.
    const int gap = now.DaysFrom2000() - lastDay.DaysFrom2000();
    if (gap == 1) {
        const int days = PlayerPrefs::GetInt("LoadingDays") + 1;
        PlayerPrefs::SetInt("LoadingDays", days);
        // Nothing is stored as the maximum at first, so the first report is a run of 2 days.
        // Later, with a maximum of 5, a new run reports again when it reaches 6.
        if (days > PlayerPrefs::GetInt("MaxLoadingDays")) {
            PlayerPrefs::SetInt("MaxLoadingDays", days);
            UserProperty("loading_days", days);
        }
    } else if (gap > 1) {
        PlayerPrefs::SetInt("LoadingDays", 1);
    }
    // Stored at every start, whatever the gap, so the next gap runs from the latest start.
    PlayerPrefs::SetString("LastLoadingDay", Clock::Format(now));
}

// Sends the running version beside the one first installed. AppStart stores the latter just before
// this call, so both are there from the first launch on.
void TrackThinkEvent::VersionCode(const std::string& versionName) {
    OrderedJson p = OrderedJson::object();
    p["version"] = versionName;
    if (PlayerPrefs::HasKey("install_version"))
        p["install_version"] = PlayerPrefs::GetString("install_version");
    SendUser(p);
}

std::string TrackThinkEvent::Today() {
    return Clock::FormatIsoDate(Clock::Now());
}

void TrackThinkEvent::BuildVersion(int versionCode) {
    UserProperty("build", versionCode);
}

void TrackThinkEvent::ChannelName(const std::string& channelName) {
    // The first channel name that is not empty is kept for good. While there is none, the install
    // channel is left out below and the current one is sent alone, even if empty.
    if (!PlayerPrefs::HasKey("install_channel_name") && !channelName.empty())
        PlayerPrefs::SetString("install_channel_name", channelName);
    OrderedJson p = OrderedJson::object();
    if (PlayerPrefs::HasKey("install_channel_name"))
        p["install_channel_name"] = PlayerPrefs::GetString("install_channel_name");
    p["current_channel_name"] = channelName;
    SendUser(p);
}

// The screens' interfaces --------------------------------------------------------------------

void TrackThinkEvent::PaintingCalls::TemplateEvent(const std::string& event, const ItemData& item) {
    // Painting screens name events by text, and the texts compared below are the contract with
    // them. A name that matches none sends nothing and leaves a warning in the log.
    const Template t = Template::Of(item);
    if (event == "First_start_editor") {
        owner->First_start_editor(t);
    } else if (event == "UpLoadStartEditor") {
        owner->UpLoadStartEditor(t);
    } else if (event == "UpLoadBackMenu") {
        owner->UpLoadBackMenu(t);
    } else if (event == "UpLoadUserCompleteTemplate") {
        owner->UpLoadUserCompleteTemplate();
    } else if (event == "First_complete") {
        owner->First_complete(t);
    } else if (event == "UpLoadComplete") {
        owner->UpLoadComplete(t, false);
    } else if (event == "UpLoadChooseTemplate") {
        owner->UpLoadChooseTemplate(t);
    } else {
        Log::Warning("no analytics event for ", event);
    }
}

void TrackThinkEvent::PaintingCalls::OpenTemplate() {
    owner->UpLoadUserOpenTemplate();
}

void TrackThinkEvent::PaintingCalls::AppExit(const std::string& exitText) {
    owner->UpLoadAppExit(exitText);
}

void TrackThinkEvent::PaintingCalls::Complete(OrderedJson& properties) {
    // The object belongs to the caller and is emptied once sent, so the next picture starts
    // without this one's properties.
    owner->UpLoadComplete(properties);
    properties = OrderedJson::object();
}

void TrackThinkEvent::StartupCalls::LogReYunEvent(const std::string& name) {
    Analytics::LogReYunEvent(name);
}

void TrackThinkEvent::StartupCalls::AB_0510_videolist(const std::string& group) {
    owner->AbTestGroup("ab_0510_videolist", group);
}

void TrackThinkEvent::StartupCalls::Test_template_showDic(const std::string& picName) {
    owner->Test_template_showDic(picName);
}

void TrackThinkEvent::GroupCalls::ReportUserGroup(const std::string& group) {
    owner->UpLoadUserGroup(group);
}

void TrackThinkEvent::SwitchCalls::UpLoadUserMaterial(const std::string& mat) {
    // The player's switches are reported as user properties and not as events: they describe the
    // player's present state.
    owner->UserProperty("sequin_mat_type", mat);
}
void TrackThinkEvent::SwitchCalls::UpLoadUserAutoMove(const std::string& onOff) {
    owner->UserProperty("is_auto_toggle", onOff);
}
void TrackThinkEvent::SwitchCalls::UpLoadUserAutoChangeColor(const std::string& onOff) {
    owner->UserProperty("is_auto_color", onOff);
}
void TrackThinkEvent::SwitchCalls::UpLoadUserTheme(const std::string& theme) {
    owner->UserProperty("theme", theme);
}

void TrackThinkEvent::LookCalls::ChangeSequin(const std::string& position,
                                              const std::string& picName, const std::string& look,
                                              const std::string& kind) {
    // A finished change gives two reports, the event with its details and a user count of texture
    // changes. Opening the choice, in ClickChangeSequin, sends just an event.
    owner->UpLoadCompleteChangeSequin(position, picName, look, kind);
    owner->UpLoadUserTextureFrequency();
}

void TrackThinkEvent::LookCalls::ClickChangeSequin(const std::string& position,
                                                   const std::string& picName) {
    owner->UpLoadClcikChangeSequin(position, picName);
}

void TrackThinkEvent::ShareCalls::Share(const ItemData& item, const std::string& kind) {
    // Sends the share event and then raises the user's share count; Save below does the same with
    // its own pair.
    owner->UpLoadShare(Template::Of(item), kind);
    owner->UpLoadUserShareFrequency();
}

void TrackThinkEvent::ShareCalls::Save(const ItemData& item, const std::string& kind) {
    owner->UpLoadSave(Template::Of(item), kind);
    owner->UpLoadUserSaveFrequency();
}

void TrackThinkEvent::ShareCalls::Continue(const ItemData& item, float secondsShown) {
    owner->UpLoadContinue(Template::Of(item));
    owner->UpLoadInShareTime(secondsShown);
}

void TrackThinkEvent::ShareCalls::ChangeShareTheme() {
    owner->UpLoadClickChangeShareTheme();
}

void TrackThinkEvent::RewardCalls::RewardRequested(const std::string& position) {
    Analytics::LogReYunEvent("event_6");
    owner->UpLoadRewardRequest(position);
}

void TrackThinkEvent::RewardCalls::RewardShown(const std::string& position,
                                               const std::string& firstTimePosition) {
    // The first-time event may name another position than the regular one; with none given, the
    // regular position serves for both. After the first time this call sends nothing, while the
    // two below run at every showing.
    owner->Reward_show_first(firstTimePosition.empty() ? position : firstTimePosition);
    owner->UpLoadRewardShow(position);
    owner->UpLoadUserRewardFrequency();
}

void TrackThinkEvent::ToolCalls::ToolUsed(const std::string& tool, const ItemData& item) {
    // A copy of its own, because the brush branch changes the type to the wand's three-way name.
    // Without that an IAP template would go out as "free".
    Template t = Template::Of(item);
    if (tool == "brush") {
        t.templateType = WandTypeText(item.templateType);
        owner->UpLoadUseMagicWandTool(t);
    } else {
        owner->UpLoadUseFindTool(t);
    }
}

void TrackThinkEvent::ToolCalls::ToolCount(const std::string& tool, int count) {
    // Here and in the two other methods that take a tool name, "brush" is the one name tested; any
    // other counts as the find tool. A third tool would need a branch in each.
    if (tool == "brush") {
        owner->UpLoadUserBrushHave(count);
    } else {
        owner->UpLoadUserFindHave(count);
    }
}

void TrackThinkEvent::ToolCalls::ChargesGranted(const std::string& tool, const std::string& picName,
                                                const std::string& from, int number) {
    if (tool == "brush") {
        owner->UpLoadBrushGet(picName, from, number);
    } else {
        owner->UpLoadPropGet(picName, from, number);
    }
}

void TrackThinkEvent::ToolCalls::ChestReady(int times) {
    owner->UpLoadUserGift_Achieve(times);
}

void TrackThinkEvent::ToolCalls::ChestOpened(int times) {
    // Opening the chest counts as both the click and the gift received, so both events go out, the
    // click first and without the number.
    owner->UpLoadUserClick_Gift();
    owner->UpLoadUserGet_Gift(times);
}

void TrackThinkEvent::GalleryCalls::ChooseTemplate(const ItemData& item, bool rewardTemplate) {
    Template t = Template::Of(item);
    // The gallery decides whether the template counts as a reward one, and its answer replaces the
    // type taken from the item.
    t.templateType = rewardTemplate ? "reward" : "free";
    owner->UpLoadChooseTemplate(t);
}

void TrackThinkEvent::GalleryCalls::RewardPopUp(bool shown) {
    if (shown) {
        owner->UpLoadPopShow("template");
    } else {
        owner->UpLoadPopClose("template");
    }
}

void TrackThinkEvent::GalleryCalls::Comment(const std::string& state) {
    owner->UpLoadComment(state);
}

void TrackThinkEvent::GalleryCalls::Task(const std::string& event) {
    // The name is used as a PlayerPrefs key as well as an event name, as TaskEvent explains.
    owner->TaskEvent(event);
}

void TrackThinkEvent::CreationCalls::Step(const std::string& event) {
    owner->PlainEvent(event);
}

void TrackThinkEvent::CreationCalls::Back(const std::string& position) {
    owner->UpLoadClickCanvasBack(position);
}

void TrackThinkEvent::CreationCalls::Complete(const CreationItemData& item, bool rewardCanvas,
                                              bool isNew) {
    // Creations have no template type or date of their own here, so the type comes from the canvas
    // and the date is today's. Both go into the two reports below.
    const std::string type = rewardCanvas ? "reward" : "free";
    const std::string today = Today();
    OrderedJson entry = OrderedJson::object();
    entry["source"] = owner->world().Use<PaintingGallery>().MenuSource();
    entry["module_type"] = type;
    entry["id"] = item.name;
    // This report writes its yes and no as the texts "1" and "-1", unlike the template events,
    // which send booleans.
    entry["is_new"] = isNew ? "1" : "-1";
    entry["update_time"] = today;
    entry["is_test"] = "-1";
    entry["pos"] = item.index;
    // VkAnalytics takes a list of items, so the single entry is wrapped in an array. The second
    // call sends the same picture as a "complete" event, marked as a free model.
    owner->UpLoadComplete(OrderedJson::array({entry}));
    owner->UpLoadComplete(Template{item.name, type, today, true, item.index}, true);
}

void TrackThinkEvent::CreationCalls::ListCounts(int creations, int sequins) {
    // Both list sizes are reported on each call, even if just one of them has changed.
    owner->UpLoadUserCreationCanvas(creations);
    owner->UpLaodUserCreationSequinsCount(sequins);
}

}  // namespace sparvo
