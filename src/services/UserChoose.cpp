/*
 * Holds the game at a consent dialog until the player agrees, then loads the next scene. The
 * answer is kept in the preference store under "UserChooseAgree", so a stored 1 skips the dialog
 * on later starts.
 */
#include "services/UserChoose.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/PageOpener.h"

namespace sparvo {

void UserChoose::Start() {
    // With askPlayer off, the stored answer is not read and isAgree stays as it was.
    if (askPlayer) {
        CheckShouldShowUserChoose();
    } else {
        GoOn();
    }
}

void UserChoose::CheckShouldShowUserChoose() {
    if (PlayerPrefs::GetInt("UserChooseAgree") == 0) {
        if (GameObject* dialog = userChoose.Get()) {
            dialog->SetActive(true);
            // Returning here leaves the scene waiting; only OnClickAgree moves on from the dialog.
            return;
        }
    }
    isAgree = PlayerPrefs::GetInt("UserChooseAgree") != 0;
    GoOn();
}

void UserChoose::OnClickAgree() {
    if (GameObject* dialog = userChoose.Get()) dialog->SetActive(false);
    isAgree = true;
    PlayerPrefs::SetInt("UserChooseAgree", 1);
    PlayerPrefs::Save();
    GoOn();
}

// Nothing is stored on refusal, so the key stays 0 and the next start asks again.
void UserChoose::OnClickRefuse() {
    Log::Info("the player did not agree to the privacy policy: the game ends");
    world().Quit();
}

void UserChoose::OnClickPrivacyPolicyButton() {
    world().Use<PageOpener>().OpenUrl(privacyPolicyUrl);
}

void UserChoose::OnClickServiceAgreementButton() {
    world().Use<PageOpener>().OpenUrl(userAgreementUrl);
}

void UserChoose::GoOn() {
    world().LoadScene(nextScene);
}

void UserChoose::RemapReferences(const CloneMap& map) {
    map.Remap(userChoose);
}

}  // namespace sparvo
