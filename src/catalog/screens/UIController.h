#pragma once

#include <string>

#include "catalog/screens/ScreenBase.h"
#include "platform/engine/QoSingleMono.h"

namespace sparvo {

// The screen switch of the game scene: exactly one of menu, painting, creation, settings and
// share is in front; the others stay alive, hidden.
class UIController : public QoSingleMono<UIController> {
public:
    // The picture that the menu's Paint button opens: its document and its name, under which
    // its progress is kept.
    std::string svg;
    std::string picName;
    Ref<Component> menuUI, creationUI, gamingUI, shareUI, settingUI, promptUI;

    void Start() override;
    void StartCreation();
    void BackToMenu();
    void StartGame();
    void RemapReferences(const CloneMap& map) override;

    static ScreenBase* AsScreen(const Ref<Component>& screen);

private:
    // A store that cannot save (a full disk, a read-only folder) is told once, at the start.
    void TellIfProgressIsNotSaved();
};

}  // namespace sparvo
