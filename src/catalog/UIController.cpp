/*
 * Switches the game scene between its screens by hiding one and showing another through
 * ScreenBase. Start sets the first state with the menu in front, and the buttons' methods move on
 * from there. A reference that is empty or holds no screen is passed over, and so is a service
 * hook that is not set.
 */
#include "catalog/UIController.h"

#include "platform/engine/CloneMap.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AdsManager.h"

namespace sparvo {

// A cast across to the ScreenBase side of the component; it gives null for an empty reference or a
// component that is no screen.
ScreenBase* UIController::AsScreen(const Ref<Component>& screen) {
    return dynamic_cast<ScreenBase*>(screen.Get());
}

void UIController::Start() {
    if (checkCertification) checkCertification();
    if (ScreenBase* menu = AsScreen(menuUI)) menu->Show();
    for (const Ref<Component>* other : {&creationUI, &gamingUI, &settingUI, &shareUI}) {
        if (ScreenBase* screen = AsScreen(*other)) screen->Hide();
    }
    AdsManager::SetDownloadDialog(true);
    std::string network = PlayerPrefs::GetString("adjustNetWork");
    if (network.empty()) {
        // With no stored network, a count above 0 makes the player "olduser"; otherwise the hook
        // is not called at all.
        if (PlayerPrefs::GetInt("StartLoadGameScence") <= 0) return;
        network = "olduser";
    }
    if (setDownloadDialog) setDownloadDialog(network);
}

void UIController::StartCreation() {
    if (ScreenBase* menu = AsScreen(menuUI)) menu->Hide();
    if (ScreenBase* creation = AsScreen(creationUI)) creation->Show();
}

void UIController::BackToMenu() {
    if (ScreenBase* gaming = AsScreen(gamingUI)) gaming->Hide();
    if (ScreenBase* menu = AsScreen(menuUI)) menu->Show();
}

void UIController::StartGame() {
    if (ScreenBase* menu = AsScreen(menuUI)) menu->Hide();
    if (openPicture) {
        openPicture(svg, "testPicName");
    } else if (ScreenBase* gaming = AsScreen(gamingUI)) {
        gaming->Show();  // the painting screen comes with its own issue; its panel stands in
    }
}

void UIController::RemapReferences(const CloneMap& map) {
    for (Ref<Component>* screen :
         {&menuUI, &creationUI, &gamingUI, &shareUI, &settingUI, &promptUI})
        map.Remap(*screen);
}

}  // namespace sparvo
