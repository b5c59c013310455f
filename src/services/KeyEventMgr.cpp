/*
 * Reports chosen game events to analytics once each, when they meet fetched rules within a number
 * of hours of the first start. Awake fixes that start and begins FetchRules, which caches the
 * rules and loads the set for this package and tracker. Later calls to KeyEvents are checked
 * against the set; progress lives in the preference store, so it survives a restart. A new tracker
 * loads the rules again, as it may select another set.
 */
#include "services/KeyEventMgr.h"

#include <cmath>

#include "platform/codec/Json.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/net/WebClient.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"

namespace sparvo {

namespace {

constexpr char kSeparator = '|';

// Malformed text and a missing or non-string member all give an empty string, which the subscriber
// ignores.
std::string TrackerOf(const std::string& attribution) {
    auto json = JsonText::Parse(attribution);
    if (!json || !json->is_object()) return {};
    auto it = json->find("spreadname");
    return it != json->end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void KeyEventMgr::SetContentServer(const std::string& baseAddress) {
    std::string base = baseAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Trailing slashes are gone, so "host" and "host/" give the same address. An empty one makes
    // FetchRules skip the download and use the cache.
    weburl = base.empty() ? std::string() : base + kRulesPath;
}

void KeyEventMgr::Awake() {
    if (Instance() && Instance() != this) {
        duplicate_ = true;
        world().Destroy(gameObject());
        return;
    }
    QoSingleMono<KeyEventMgr>::Awake();
    // Set before the interface is provided, because PaintingCalls uses owner unchecked.
    paintingCalls_.owner = this;
    world().Provide<sparvo::KeyEvents>(paintingCalls_);
    const DateTime now = Clock::Now();
    if (auto stored = Clock::Parse(PlayerPrefs::GetString("KeyEventReqTime"))) {
        regtime = *stored;
    } else {
        // A missing or unreadable time counts as a first start: now is stored, and the hours run
        // from here.
        regtime = now;
        PlayerPrefs::SetString("KeyEventReqTime", Clock::Format(now));
    }
    hasReqTime = true;
    Ref<KeyEventMgr> self(*this);
    attributionSubscription_ =
        AdsManager::onReyunAttribution.Subscribe([self](const std::string& attribution) {
            const std::string tracker = TrackerOf(attribution);
            if (KeyEventMgr* m = self.Get(); m && !tracker.empty()) m->ReceiveTracker(tracker);
        });
    StartRoutine(FetchRules());
}

void KeyEventMgr::OnDestroy() {
    if (duplicate_) return;
    AdsManager::onReyunAttribution.Unsubscribe(attributionSubscription_);
    world().Withdraw<sparvo::KeyEvents>(paintingCalls_);
}

Routine KeyEventMgr::FetchRules() {
    if (webClient && !weburl.empty()) {
        WebRequestPtr request =
            webClient->Get(weburl, kRequestTimeoutSeconds, {}, kMostDocumentBytes);
        co_await Wait(request);
        if (request->succeeded() && !dataFolder.empty()) {
            Files::WriteAtomic(dataFolder / kCacheFile, request->text());
        } else if (!request->succeeded()) {
            Log::Warning("key-event rules not fetched: ", WebErrorName(request->error()));
        }
    }
    // Runs after a failed or skipped download too, so rules cached by an earlier run still apply.
    loadKeyEvent();
}

void KeyEventMgr::loadKeyEvent() {
    const std::string text =
        dataFolder.empty() ? std::string() : Files::ReadText(dataFolder / kCacheFile).value_or("");
    Log::Info("jsoncontent: ", text.size(), " bytes");
    if (!text.empty()) JsonDecoder(text);
}

bool KeyEventMgr::JsonDecoder(const std::string& content) {
    std::string error;
    auto rules = KeyEventRules::Read(content, &error);
    if (!rules) {
        Log::Warning("the key-event rules do not read: ", error);
        return false;
    }
    if (auto set = rules->RuleSetFor(AdsManager::PackageName(), getTracker())) {
        // Counted before the move, while set still holds its events.
        allEventCount = static_cast<int>(set->events.size());
        curPackage = std::move(set);
    }
    // True means the text was readable; when no set matches, the previous one stays in use.
    return true;
}

std::string KeyEventMgr::getTracker() {
    return PlayerPrefs::GetString("reyunTracker");
}

void KeyEventMgr::ReceiveTracker(const std::string& tracker) {
    Log::Info("ReceiveTracker: ", tracker);
    // Stored before the reload, because JsonDecoder reads the tracker back through getTracker.
    PlayerPrefs::SetString("reyunTracker", tracker);
    PlayerPrefs::Save();
    loadKeyEvent();
}

bool KeyEventMgr::Reported(const std::string& eventName) {
    // Names are kept as "|a|b|c"; a name is reported only when it is one of them whole.
    const std::string names = PlayerPrefs::GetString("KeyEventsName");
    const std::string wanted = kSeparator + eventName;
    // In "|reward_num|inter_num", "|inter" is found but followed by "_", so the search goes on and
    // the answer is no; "|inter_num" ends the list and counts.
    for (size_t at = names.find(wanted); at != std::string::npos; at = names.find(wanted, at + 1)) {
        const size_t end = at + wanted.size();
        if (end == names.size() || names[end] == kSeparator) return true;
    }
    return false;
}

double KeyEventMgr::HoursSinceFirstStart() const {
    const int64_t seconds = Clock::Now().SecondsSince2000() - regtime.SecondsSince2000();
    return static_cast<double>(seconds) / 3600.0;
}

void KeyEventMgr::KeyEvents(const std::string& eventName, double num, int dividenum) {
    Log::Info("eventName: ", eventName, " check num: ", num, "dividenum: ", dividenum);
    if (!curPackage || eventName.empty() || Reported(eventName)) return;
    const double hours = HoursSinceFirstStart();
    // Negative hours mean the clock now stands before the stored start; nothing is reported then.
    if (hours < 0 || hours > curPackage->eventHourTime) return;
    auto it = curPackage->events.find(eventName);
    if (it == curPackage->events.end()) return;
    const KeyEventRules::KeyEvent& rule = it->second;
    if (rule.limit_num != -1) {
        // A rule with a divisor accepts only calls made with that same divisor and compares the
        // quotient: 3 with divisor 4 is tested as 0.75.
        if (dividenum != rule.limit_num) return;
        num /= rule.limit_num;
    }
    if (!rule.KnownOperator()) {
        Log::Warning("[KeyEvents]:出现未知运算符，请检查配表");
        return;
    }
    if (!rule.Passes(num)) return;
    OrderedJson properties = OrderedJson::object();
    properties["event_name"] = eventName;
    properties["event_operators"] = rule.eventoperators;
    properties["event_num"] = rule.eventnum;
    Analytics::SetThinkTrackEvent("BaseEventTrigger", &properties);
    // Recorded only after the rule has passed, so an event that fell short can be tried again.
    PlayerPrefs::SetString("KeyEventsName",
                           PlayerPrefs::GetString("KeyEventsName") + kSeparator + eventName);
    const int count = PlayerPrefs::GetInt("KeyEventsTriggerCount") + 1;
    PlayerPrefs::SetInt("KeyEventsTriggerCount", count);
    PlayerPrefs::Save();
    // With five events in the set, the fifth one reported raises the closing event.
    if (count == allEventCount) AllReached(hours);
}

void KeyEventMgr::AllReached(double hours) {
    Analytics::LogReYunEvent("event_11");
    OrderedJson properties = OrderedJson::object();
    properties["event_id"] = curPackage->id;
    // Whole minutes, rounded down: 1.51 hours is 90.6 minutes and is sent as 90.
    properties["event_duration"] = static_cast<int>(std::floor(hours * 60));
    Analytics::SetThinkTrackEvent("KeyEventTrigger", &properties);
}

void KeyEventMgr::PaintingCalls::KeyEvent(const std::string& event, int count, int value) {
    // The painting screen's value serves as the divisor, with -1 for none.
    owner->KeyEvents(event, count, value);
}

}  // namespace sparvo
