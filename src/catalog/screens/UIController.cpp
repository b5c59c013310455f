/*
 * Switches the game scene between its screens and runs the scene's start-up steps through services
 * taken from the world. Start checks the play-time rules, warns if progress is not being saved,
 * brings the menu to the front and then reports the player's network. The other methods each hide
 * one screen and show the next, passing over references that hold no screen.
 */
#include "catalog/screens/UIController.h"

#include "catalog/screens/AdvertBridge.h"
#include "catalog/screens/AttributionNetwork.h"
#include "catalog/screens/PictureScreen.h"
#include "catalog/screens/PlayTimeRegulation.h"
#include "catalog/screens/PromptUI.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "presentation/Texts.h"

namespace sparvo {

ScreenBase* UIController::AsScreen(const Ref<Component>& screen) {
    return dynamic_cast<ScreenBase*>(screen.Get());
}

void UIController::Start() {
    world().Use<PlayTimeRegulation>().CheckCertification();
    TellIfProgressIsNotSaved();
    if (ScreenBase* menu = AsScreen(menuUI)) menu->Show();
    // The prompt is not in this list, so a message raised just above is not hidden again here.
    for (const Ref<Component>* other : {&creationUI, &gamingUI, &settingUI, &shareUI}) {
        if (ScreenBase* screen = AsScreen(*other)) screen->Hide();
    }
    world().Use<AdvertBridge>().SetDownloadDialog(true);
    std::string network = PlayerPrefs::GetString("adjustNetWork");
    if (network.empty()) {
        // No stored network and no earlier load of the game scene counted: there is nothing to
        // report, so this must stay the last step of Start.
        if (PlayerPrefs::GetInt("StartLoadGameScence") <= 0) return;
        network = "olduser";
    }
    world().Use<AttributionNetwork>().SetDownloadDialog(network);
}

void UIController::TellIfProgressIsNotSaved() {
    if (PlayerPrefs::Store().saving()) return;
    if (PromptUI* prompt = PromptUI::Instance())
        prompt->ShowPrompt(world().Use<Texts>().Localize("ID_PROGRESS_NOT_SAVED"));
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
    // Provided may give null, unlike the services fetched with Use, so the painting screen is
    // optional here.
    if (PictureScreen* painting = world().Provided<PictureScreen>()) {
        painting->OpenPicture(svg, picName);
    } else if (ScreenBase* gaming = AsScreen(gamingUI)) {
        gaming->Show();  // a painting panel without a screen behind it only shows
    }
}

void UIController::RemapReferences(const CloneMap& map) {
    for (Ref<Component>* screen :
         {&menuUI, &creationUI, &gamingUI, &shareUI, &settingUI, &promptUI})
        map.Remap(*screen);
}

}  // namespace sparvo
