#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "board/painting/KeyEvents.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/host/Clock.h"
#include "services/KeyEventRules.h"

namespace sparvo {

class WebClient;

// Reports the advertising campaigns' key events: milestones (interstitials, rewarded videos,
// completed pictures, advert revenue) reached within the rule set's hours after the first start.
// The rules come from the content server (kept in "KeyEvent.db" for the runs that cannot fetch
// them) and are chosen by the app's package and the install's attribution tracker. Each
// milestone is reported once per install ("BaseEventTrigger"); when all of the rule set's are,
// "event_11" and "KeyEventTrigger" follow. One lives per process, kept across scene loads.
class KeyEventMgr : public QoSingleMono<KeyEventMgr> {
public:
    static constexpr const char* kRulesPath = "/resource/file/seekwell/glimra-yy-zhubao.json";
    static constexpr const char* kCacheFile = "KeyEvent.db";
    static constexpr double kRequestTimeoutSeconds = 4;
    static constexpr size_t kMostDocumentBytes = 1u << 20;

    // Set where the component is made, before it wakes.
    WebClient* webClient = nullptr;
    std::filesystem::path dataFolder;
    std::string weburl;  // the rules' address

    DateTime regtime;
    bool hasReqTime = false;
    std::optional<KeyEventRules::EventChannel> curPackage;
    int allEventCount = 0;

    void SetContentServer(const std::string& baseAddress);

    void Awake() override;
    void OnDestroy() override;

    // Checks one milestone: `num` (averaged over `dividenum` samples when the rule asks for an
    // exact sample count) against its rule.
    void KeyEvents(const std::string& eventName, double num, int dividenum);
    void ReceiveTracker(const std::string& tracker);
    void loadKeyEvent();
    // Makes the rule set of this package and the stored tracker current; false, leaving the
    // current one, when the text is not a rules document.
    bool JsonDecoder(const std::string& content);
    static std::string getTracker();
    // Whether a milestone has been reported on this install.
    static bool Reported(const std::string& eventName);

private:
    struct PaintingCalls : sparvo::KeyEvents {
        void KeyEvent(const std::string& event, int count, int value) override;
        KeyEventMgr* owner = nullptr;
    };

    Routine FetchRules();
    // Hours since the first start.
    double HoursSinceFirstStart() const;
    void AllReached(double hours);

    PaintingCalls paintingCalls_;
    int attributionSubscription_ = 0;
    bool duplicate_ = false;
};

}  // namespace sparvo
