/*
 * Shows or hides the regulation notice and passes the warning on to PlayTimeRegulation.
 */
#include "catalog/screens/SplashScreenUI.h"

#include "catalog/screens/PlayTimeRegulation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace sparvo {

void SplashScreenUI::Awake() {
    if (!Instance()) QoSingleMono<SplashScreenUI>::Awake();  // the first one created stays
}

// Either object may be unset; the other is still switched.
void SplashScreenUI::ShowFcm(bool fcmState) {
    for (GameObject* shown : {fcmText, anti_warning})
        if (shown) shown->SetActive(fcmState);
}

void SplashScreenUI::ShowAntiWarning() {
    world().Use<PlayTimeRegulation>().ShowWarning();
}

}  // namespace sparvo
