#pragma once

#include <functional>
#include <string>

#include "catalog/QoSingleMono.h"
#include "catalog/ScreenBase.h"

namespace sparvo {

// The screen switch of the game scene: exactly one of menu, painting, creation, settings and
// share is in front; the others stay alive, hidden.
class UIController : public QoSingleMono<UIController> {
public:
    std::string svg;  // a picture document shipped with the scene
    Ref<Component> menuUI, creationUI, gamingUI, shareUI, settingUI, promptUI;

    // Links to services that come later; empty until they exist (the step is then skipped).
    static inline std::function<void()> checkCertification;  // the play-time regulation
    static inline std::function<void(const std::string&)> setDownloadDialog;  // the advert policy
    static inline std::function<void(const std::string& svg, const std::string& picName)>
        openPicture;

    void Start() override;
    void StartCreation();
    void BackToMenu();
    void StartGame();
    void RemapReferences(const CloneMap& map) override;

    static ScreenBase* AsScreen(const Ref<Component>& screen);
};

}  // namespace sparvo
