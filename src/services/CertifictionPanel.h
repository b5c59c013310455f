#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/net/WebRequest.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sparvo {

class WebClient;

// The real-name certification form the play-time regulation shows, with its notices: the
// player types a name and an identity number, which are checked, signed and posted to the
// certification service; its answer is stored as "Adult" and decides what the player may do.
// Two failed attempts a day at most. The number is never logged nor kept: the fields are
// emptied when the form closes, and only the verdict is stored.
class CertifictionPanel : public Behaviour<CertifictionPanel> {
public:
    static constexpr float kTravel = 2560;

    Ref<RectTransform> allWinParent;
    Ref<InputField> nameInput;
    Ref<InputField> idInput;
    Ref<GameObject> loading;
    Ref<GameObject> firstTip;
    Ref<GameObject> SecondTip;
    Ref<GameObject> NonFinishTip;
    Ref<GameObject> NonAdultTip;
    Ref<GameObject> CertifictionWindow;
    Ref<Text> shortTip;  // the one-line tip over the form

    // Set where the panel is made.
    WebClient* webClient = nullptr;
    std::string serviceUrl;  // the service's base address
    std::string signingKey;
    std::string packageName;
    std::string bypassName;
    std::string policyUrl;
    double requestTimeoutSeconds = 10;  // then the attempt fails

    bool holiday = false;

    void Init(bool isHoliday);
    void ShowPanel();

    // Bound to the panel's controls.
    void submit();
    void Hide();
    void ChildQuit();
    void FirstConfirm() { SetShown(firstTip, false); }
    void SecondConfirm() { SetShown(SecondTip, false); }
    void NonFinishTipConfirm() { SetShown(NonFinishTip, false); }
    void OnClickDetailInfo();

    void UpdateVerifyTime();
    bool checkIDInput();
    void HidePanel();
    void HideComplete();
    bool requestRunning() const { return request_ && !request_->isDone(); }

    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void SendToVerify(const std::string& name, const std::string& id);
    Routine Post(std::string url, std::string body);
    void FailedAttempt();
    void ShowShortTip(const std::string& text);
    void ClearFields();
    static void SetShown(const Ref<GameObject>& part, bool shown);
    std::string TypedName() const;
    std::string TypedNumber() const;

    WebRequestPtr request_;
    RoutineHandle post_;
    RoutineHandle tipRoutine_;
};

}  // namespace sparvo
