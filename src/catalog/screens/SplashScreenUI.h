#pragma once

#include "platform/engine/QoSingleMono.h"
#include "platform/engine/Ref.h"

namespace sparvo {

class GameObject;

// The loading screen's notice of the play-time regulation and its warning, shown or hidden by
// the remote configuration.
class SplashScreenUI : public QoSingleMono<SplashScreenUI> {
public:
    GameObject* fcmText = nullptr;
    GameObject* anti_warning = nullptr;

    void Awake() override;
    void ShowFcm(bool fcmState);
    void ShowAntiWarning();
};

}  // namespace sparvo
