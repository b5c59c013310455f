#pragma once

#include <functional>
#include <optional>
#include <string>

#include "catalog/screens/PlayTimeRegulation.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/engine/Ref.h"
#include "platform/host/Clock.h"
#include "services/PlayTimeWindow.h"

namespace sparvo {

class CertifictionPanel;
class WarningPanel;
class WebClient;

// The minors' play-time regulation. Once per menu start it learns the time (the Date header of
// a web server; the device clock when that cannot be had), decides whether this moment is a play
// window for minors (a holiday, or the daily hour), and hands that to the certification panel,
// which shows the form, the minors' notice or nothing. It applies only where the regulation
// document switches it on for the store channel. When a window ends while the game runs, the
// check is made again, so a minor is stopped at the end of the hour. One lives per process.
class AntiAddictionMgr : public QoSingleMono<AntiAddictionMgr> {
public:
    static constexpr double kTimeRequestSeconds = 10;

    // Set where the component is made.
    WebClient* webClient = nullptr;
    std::string timeServer;
    // Make the certification panel and the rules notice (the scene's templates).
    std::function<CertifictionPanel*()> cetifictionPrefeb;
    std::function<WarningPanel*()> warningPrefeb;

    Ref<CertifictionPanel> certifiction;
    Ref<WarningPanel> warning;
    bool holiday = false;
    bool getTimeSpan = false;
    double beginCheck = 0;
    double endCheck = -1;
    bool isCreate = false;
    // Where the time of the last check came from: "web" or "device".
    std::string timeSource;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void CheckCertifiction();
    void ShowWarning();
    void showCertification();
    // Applies a moment of local time: the window flags, then the panel.
    void ReadConfig(const DateTime& local);
    // The play window of the regulation document in use.
    PlayTimeWindow Window() const;
    // The regulation state of this channel (1: on); off without a host layer.
    static int CurFCMState();

private:
    struct RegulationCalls : PlayTimeRegulation {
        void CheckCertification() override { owner->CheckCertifiction(); }
        void ShowWarning() override { owner->ShowWarning(); }
        AntiAddictionMgr* owner = nullptr;
    };

    Routine GetWebTime();
    DateTime Now() const;

    RegulationCalls regulationCalls_;
    // Web time minus the device's, in seconds, from the last answer with a usable Date.
    int64_t webOffsetSeconds_ = 0;
    bool duplicate_ = false;
    bool checking_ = false;
};

}  // namespace sparvo
