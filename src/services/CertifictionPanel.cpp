/*
 * Runs the real-name form from display to result. Init picks the window to show from the state
 * stored in AddictionData, and ShowPanel slides it in. A submit passes the input checks and the
 * daily attempt limit before Post sends the request; the verdict then leads to Hide, or to
 * FailedAttempt, which counts the failure. HidePanel slides the panel out and destroys it. The
 * certification state, attempt count and last attempt date live in AddictionData, outside the
 * panel.
 */
#include "services/CertifictionPanel.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/host/Clock.h"
#include "platform/net/WebClient.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiTweens.h"
#include "services/AddictionData.h"
#include "services/Analytics.h"
#include "services/CertificationRequest.h"
#include "services/PageOpener.h"
#include "services/ServiceTexts.h"
#include "services/TrackThinkEvent.h"

namespace sparvo {

namespace {

constexpr float kShortTipSeconds = 2;

void Step(const std::string& name) {
    if (TrackThinkEvent* analytics = TrackThinkEvent::Instance()) analytics->fcm_other(name);
}

// Removes inner spaces as well, so a number typed in groups, such as "12 34", is checked and sent
// as "1234".
std::string WithoutSpaces(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

}  // namespace

void CertifictionPanel::SetShown(const Ref<GameObject>& part, bool shown) {
    if (GameObject* object = part.Get()) object->SetActive(shown);
}

std::string CertifictionPanel::TypedName() const {
    const InputField* field = nameInput.Get();
    return field ? CertificationRequest::TrimmedName(field->text()) : std::string();
}

std::string CertifictionPanel::TypedNumber() const {
    const InputField* field = idInput.Get();
    return field ? WithoutSpaces(field->text()) : std::string();
}

void CertifictionPanel::Init(bool isHoliday) {
    SetShown(NonFinishTip, false);
    SetShown(NonAdultTip, false);
    SetShown(CertifictionWindow, false);
    holiday = isHoliday;
    UpdateVerifyTime();
    // Activated before the switch, because the cases with nothing to show switch the object off
    // again.
    gameObject().SetActive(true);
    switch (AddictionData::getAdult()) {
        case AddictionData::kNotCertified:
            SetShown(CertifictionWindow, true);
            break;
        case AddictionData::kMinor:
            if (!holiday) {
                SetShown(NonAdultTip, true);
                break;
            }
            // A minor in an allowed period is treated like a certified adult: the panel stays
            // inactive, and ShowPanel then does nothing.
            [[fallthrough]];
        default:
            gameObject().SetActive(false);
    }
}

void CertifictionPanel::ShowPanel() {
    if (!gameObject().activeSelf()) return;
    Step("fcm_smrz_show");
    RectTransform* panel = allWinParent.Get();
    if (!panel) return;
    // A slide still running would go on moving the same rectangle, so it is ended before the start
    // position is set.
    world().tweens().KillTweens(*panel);
    panel->anchoredPosition = {0, kTravel};
    DOAnchorPos(*panel, {0, 0}, 0.5f)->SetEase(Ease::OutBack);
}

void CertifictionPanel::UpdateVerifyTime() {
    // A stored date that does not parse counts as now, which keeps the attempt count. The reset
    // goes by day number, so a failure late one evening is forgotten soon after midnight.
    const DateTime last = Clock::Parse(AddictionData::getVerifyDate()).value_or(Clock::Now());
    if (Clock::Now().DaysFrom2000() > last.DaysFrom2000()) AddictionData::SetVerifyTime(0);
}

bool CertifictionPanel::checkIDInput() {
    const std::string name = TypedName();
    const std::string number = TypedNumber();
    // Tested before the form checks, since its empty number would fail CardNoAcceptable.
    if (CertificationRequest::IsBypass(name, number, bypassName)) return true;
    if (!CertificationRequest::NameAcceptable(name)) {
        Log::Info("请输入正确的姓名");
        ShowShortTip(ServiceText(world(), "ID_CERT_WRONG_NAME"));
        return false;
    }
    if (!CertificationRequest::CardNoAcceptable(number)) {
        Log::Info("请输入正确的身份证号");
        ShowShortTip(ServiceText(world(), "ID_CERT_WRONG_NUMBER"));
        return false;
    }
    return true;
}

void CertifictionPanel::submit() {
    if (requestRunning()) return;  // one attempt at a time; the busy mark is up
    if (!checkIDInput()) return;
    // The count is brought up to date before it is tested, so a panel left open past midnight gets
    // the new day's attempts.
    UpdateVerifyTime();
    if (AddictionData::getVerifyTime() > 1) {
        SetShown(SecondTip, true);
        return;
    }
    SetShown(loading, true);
    const std::string name = TypedName();
    const std::string number = TypedNumber();
    // This path sends no request and stores no certification state; it clears the fields and
    // closes the panel.
    if (CertificationRequest::IsBypass(name, number, bypassName)) {
        SetShown(loading, false);
        ClearFields();
        HidePanel();
        return;
    }
    SendToVerify(name, number);
}

void CertifictionPanel::SendToVerify(const std::string& name, const std::string& id) {
    Step("fcm_smrz_submit");
    // The values follow the field order of CertificationRequest. The fields are all strings, so a
    // swapped pair would still compile and would put the wrong text in the signature and the body.
    CertificationRequest request{packageName, name, id, Analytics::getThinkDataDistinctId()};
    // Trailing slashes are dropped because kPath begins with one. An empty base gives an empty
    // address, which Post treats as a service that is not set.
    std::string base = serviceUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    post_ = StartRoutine(Post(base.empty() ? std::string() : base + CertificationRequest::kPath,
                              JsonText::Write(request.Body(signingKey))));
}

// The address and body are taken by value because the routine outlives the call that starts it,
// and references to the caller's temporaries would dangle after the first wait.
Routine CertifictionPanel::Post(std::string url, std::string body) {
    using Verdict = CertificationRequest::Verdict;
    // Starting from Unreadable sends a missing service, a failed request and an unusable answer
    // all to FailedAttempt, so each of them uses up an attempt.
    Verdict verdict = Verdict::Unreadable;
    if (webClient && !url.empty()) {
        request_ = webClient->Post(url, body, {{"Content-Type", "application/json;charset=utf-8"}},
                                   requestTimeoutSeconds, CertificationRequest::kMostAnswerBytes);
        body.assign(body.size(), '\0');  // the number leaves no copy behind
        co_await Wait(request_);
        if (request_->succeeded()) {
            verdict = CertificationRequest::ReadAnswer(request_->text());
            if (verdict == Verdict::Unreadable)
                Log::Warning("the certification answer is unusable");
        } else {
            Log::Warning("Http 请求失败 ", WebErrorName(request_->error()));
        }
        request_.reset();
    } else {
        Log::Warning("Http 请求失败 the certification service is not set");
    }
    // Saved for each attempt, whatever its verdict, because UpdateVerifyTime measures the new day
    // from it.
    AddictionData::saveVerifyDate(Clock::Format(Clock::Now()));
    SetShown(loading, false);
    if (verdict == Verdict::Adult || verdict == Verdict::Minor) {
        // Stored before Hide, which reads the state back to choose what to show.
        AddictionData::setAdult(verdict == Verdict::Adult ? AddictionData::kAdult
                                                          : AddictionData::kMinor);
        Hide();
    } else {
        FailedAttempt();
    }
}

// The first failure moves the count from 0 to 1 and shows firstTip; the next moves it to 2 and
// shows SecondTip. From then on submit refuses, as 2 is greater than 1, until UpdateVerifyTime
// resets the count on a later day.
void CertifictionPanel::FailedAttempt() {
    if (AddictionData::getVerifyTime() == 0) {
        AddictionData::SetVerifyTime(1);
        SetShown(firstTip, true);
    } else {
        AddictionData::SetVerifyTime(2);
        SetShown(SecondTip, true);
    }
}

// Chooses the ending from the stored state. Post calls this after storing adult or minor, so the
// uncertified branch is for a close without a certification; it leaves the panel up with
// NonFinishTip. A minor outside an allowed period also stays on the panel, with NonAdultTip in
// place of the form.
void CertifictionPanel::Hide() {
    ClearFields();
    const int adult = AddictionData::getAdult();
    if (adult == AddictionData::kAdult) {
        Step("fcm_smrz_finish_adult");
        HidePanel();
    } else if (adult == AddictionData::kNotCertified) {
        Step("fcm_smrz_cancel");
        SetShown(NonFinishTip, true);
    } else if (!holiday) {
        Step("fcm_smrz_finish_child");
        SetShown(CertifictionWindow, false);
        SetShown(NonAdultTip, true);
    } else {
        HidePanel();
    }
}

void CertifictionPanel::ChildQuit() {
    ClearFields();
    Step(AddictionData::getAdult() == AddictionData::kMinor ? "fcm_endgame_shijian"
                                                            : "fcm_endgame_weirenzheng");
    // Preferences are written out before the quit is requested, so that changes still in memory
    // are not left to the shutdown.
    PlayerPrefs::Save();
    world().Quit();
}

void CertifictionPanel::OnClickDetailInfo() {
    world().Use<PageOpener>().OpenUrl(policyUrl);
}

void CertifictionPanel::HidePanel() {
    RectTransform* panel = allWinParent.Get();
    // Without a rectangle to slide, the panel is still removed, just without the animation.
    if (!panel) {
        HideComplete();
        return;
    }
    world().tweens().KillTweens(*panel);
    // The callback runs when the slide ends, 0.3 seconds later, and the panel may be gone by then;
    // the reference is checked there instead of capturing this.
    Ref<CertifictionPanel> self(*this);
    DOAnchorPos(*panel, {0, kTravel}, 0.3f)->SetEase(Ease::InBack)->OnComplete([self] {
        if (CertifictionPanel* p = self.Get()) p->HideComplete();
    });
}

void CertifictionPanel::HideComplete() {
    gameObject().SetActive(false);
    world().Destroy(gameObject());
}

void CertifictionPanel::ShowShortTip(const std::string& text) {
    Text* tip = shortTip.Get();
    if (!tip) return;
    tip->text = text;
    tip->gameObject().SetActive(true);
    // Ends the timer of an earlier tip. Otherwise a tip shown 1.5 seconds after another would be
    // hidden after half a second instead of two.
    StopRoutine(tipRoutine_);
    Ref<Text> ref(*tip);
    // The reference is a parameter, not a capture: the routine keeps its own copy of a parameter,
    // while captures would die with the temporary lambda at the end of this statement.
    tipRoutine_ = StartRoutine([](Ref<Text> shown) -> Routine {
        co_await WaitSeconds(kShortTipSeconds);
        if (Text* t = shown.Get()) t->gameObject().SetActive(false);
    }(ref));
}

void CertifictionPanel::ClearFields() {
    if (InputField* field = nameInput.Get()) field->SetText("");
    if (InputField* field = idInput.Get()) field->SetText("");
}

// Clears the typed name and number also when the panel is destroyed without passing through Hide,
// submit or ChildQuit.
void CertifictionPanel::OnDestroy() {
    ClearFields();
}

// Points a cloned panel's references at the clone's own parts. A new reference to a part inside
// the panel needs a line here too, or the clone would keep the template's.
void CertifictionPanel::RemapReferences(const CloneMap& map) {
    map.Remap(allWinParent);
    map.Remap(nameInput);
    map.Remap(idInput);
    map.Remap(loading);
    map.Remap(firstTip);
    map.Remap(SecondTip);
    map.Remap(NonFinishTip);
    map.Remap(NonAdultTip);
    map.Remap(CertifictionWindow);
    map.Remap(shortTip);
}

}  // namespace sparvo
