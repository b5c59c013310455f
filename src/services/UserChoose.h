#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sparvo {

// The consent step of the first scene: on a first start (no "UserChooseAgree") the dialog with
// the privacy policy's summary asks the player to agree; agreeing is kept and the game goes on
// to the loading scene, refusing quits. Later starts, and starts with nobody to ask, go on at
// once.
class UserChoose : public Behaviour<UserChoose> {
public:
    Ref<GameObject> userChoose;  // the consent dialog
    bool isAgree = false;
    // Whether a person is there to answer (not the player made of code, not a run off screen).
    bool askPlayer = true;
    int nextScene = 1;
    std::string privacyPolicyUrl;
    std::string userAgreementUrl;

    void Start() override;

    void CheckShouldShowUserChoose();
    void OnClickAgree();
    void OnClickRefuse();
    void OnClickPrivacyPolicyButton();
    void OnClickServiceAgreementButton();

    void RemapReferences(const CloneMap& map) override;

private:
    void GoOn();
};

}  // namespace sparvo
