/*
 * Decides whether minors may play at this moment and brings up the certification panel to match.
 * CheckCertifiction starts GetWebTime, which settles the time and passes it to ReadConfig; that
 * sets the window flags, and showCertification hands the result to the panel. Update counts an
 * open window down and repeats the last step when it closes, using the web-to-device offset kept
 * from the last check.
 */
#include "services/AntiAddictionMgr.h"

#include "catalog/screens/WarningPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/host/HostBridge.h"
#include "platform/net/WebClient.h"
#include "services/AndroidConfig.h"
#include "services/CertifictionPanel.h"
#include "services/CommonUtils.h"
#include "services/PlayTimeDocument.h"

namespace sparvo {

void AntiAddictionMgr::Awake() {
    if (Instance() && Instance() != this) {
        // The flag keeps OnDestroy from withdrawing the registration, which belongs to the first
        // instance.
        duplicate_ = true;
        world().Destroy(gameObject());
        return;
    }
    QoSingleMono<AntiAddictionMgr>::Awake();
    regulationCalls_.owner = this;
    world().Provide<PlayTimeRegulation>(regulationCalls_);
}

void AntiAddictionMgr::OnDestroy() {
    if (!duplicate_) world().Withdraw<PlayTimeRegulation>(regulationCalls_);
}

int AntiAddictionMgr::CurFCMState() {
    // Without the host layer there is no store channel to regulate (and no analytics id to
    // certify with).
    if (!HostBridge::Current()) return 0;
    const AndroidConfig* config = AndroidConfig::Instance();
    // With a host but no configuration instance the state is 1, so the regulation applies.
    return config ? config->CurFCMState : 1;
}

PlayTimeWindow AntiAddictionMgr::Window() const {
    const AndroidConfig* config = AndroidConfig::Instance();
    if (!config || config->fcmData.empty()) return PlayTimeWindow::From(nullptr);
    auto document = PlayTimeDocument::Read(config->fcmData);
    return PlayTimeWindow::From(document ? &*document : nullptr);
}

DateTime AntiAddictionMgr::Now() const {
    return Clock::Now().AddSeconds(webOffsetSeconds_);
}

void AntiAddictionMgr::CheckCertifiction() {
    // While a check waits for its web answer, further calls are dropped; GetWebTime clears the
    // flag.
    if (checking_) return;
    checking_ = true;
    StartRoutine(GetWebTime());
}

Routine AntiAddictionMgr::GetWebTime() {
    std::optional<DateTime> webTime;
    if (webClient && !timeServer.empty()) {
        WebRequestPtr request = webClient->Get(timeServer, kTimeRequestSeconds);
        co_await Wait(request);
        // Any answer carries the server's time, an error status too.
        const std::string date = request->header("DATE");
        if (!request->isDone() || date.empty()) {
            Log::Warning("GetWebTime里面请求失败 ", WebErrorName(request->error()),
                         "; the device clock decides");
        } else if (!(webTime = PlayTimeWindow::FormattingGMT(date))) {
            Log::Warning("时间转换错误... the Date header does not read; the device clock decides");
        } else {
            Log::Info("正常拿到百度时间了，进行解析 ", Clock::Format(*webTime));
        }
    }
    const DateTime device = Clock::Now();
    // A web time 100 seconds ahead of the device's gives 100, which Now adds to later readings;
    // without a web time the offset returns to 0.
    webOffsetSeconds_ = webTime ? webTime->SecondsSince2000() - device.SecondsSince2000() : 0;
    timeSource = webTime ? "web" : "device";
    checking_ = false;
    ReadConfig(webTime.value_or(device));
}

void AntiAddictionMgr::ReadConfig(const DateTime& local) {
    const PlayTimeWindow window = Window();
    beginCheck = window.BeginCheck(local);
    endCheck = window.EndCheck(local);
    getTimeSpan = window.InWindow(local);
    // Set before showCertification, which passes it on. Update later replaces it with the holiday
    // test alone, once the window has closed.
    holiday = window.Allowed(local);
    showCertification();
}

void AntiAddictionMgr::showCertification() {
    Log::Info("showCertification-channelName:", CommonUtils::GetChannelName(),
              "---CurFCMState:", CurFCMState(), "---holiday:", holiday);
    if (CurFCMState() != 1) return;
    CertifictionPanel* panel = certifiction.Get();
    if (!panel && cetifictionPrefeb) {
        panel = cetifictionPrefeb();
        certifiction = panel;
    }
    isCreate = panel != nullptr;
    if (!panel) return;
    // Init comes first: it decides whether the panel is active, and ShowPanel returns at once when
    // it is not.
    panel->Init(holiday);
    panel->ShowPanel();
}

void AntiAddictionMgr::Update() {
    // The daily window closes: a minor playing in it is stopped, unless the whole day is a
    // holiday.
    if (!getTimeSpan || endCheck < 0) return;
    // Unscaled time keeps the countdown at real speed whatever the game's time scale. Clearing
    // getTimeSpan below makes the closing fire once.
    endCheck -= world().time().unscaledDeltaTime();
    if (endCheck > 0) return;
    getTimeSpan = false;
    holiday = Window().IsHoliday(Now());
    showCertification();
}

void AntiAddictionMgr::ShowWarning() {
    // A notice that still exists is switched back on rather than made again.
    if (WarningPanel* shown = warning.Get()) {
        shown->gameObject().SetActive(true);
        shown->ShowPanel();
        return;
    }
    if (!warningPrefeb) return;
    warning = warningPrefeb();
    if (WarningPanel* made = warning.Get()) made->ShowPanel();
}

}  // namespace sparvo
