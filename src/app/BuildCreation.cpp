/*
 * Puts together the creation screen, the desktop photo gallery behind it and, when the settings
 * ask for it, the editor on a canvas of its own. The editor is an extra layer: the creation screen
 * is built and returned either way.
 */
#include "app/BuildCreation.h"

#include "catalog/screens/UIController.h"
#include "creation/CreationScreen.h"
#include "creation/CreationUI.h"
#include "creation/EditorScreen.h"
#include "platform/backend/desktop/DesktopPhotoGallery.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/World.h"
#include "platform/storage/Resources.h"
#include "platform/storage/Settings.h"
#include "platform/ui/SceneUi.h"

namespace sparvo {

namespace {

// The editor takes the whole window: once the screen switch has shown the menu, it hides it.
class EditorInFront : public Behaviour<EditorInFront> {
public:
    void Start() override { StartRoutine(HideMenu()); }

private:
    // Waits one frame before hiding, since a hide made straight from Start could be undone by the
    // switch that shows the menu. Without a controller or a menu screen it does nothing.
    Routine HideMenu() {
        co_await NextFrame();
        if (UIController* controller = UIController::Instance())
            if (ScreenBase* menu = UIController::AsScreen(controller->menuUI)) menu->Hide();
    }
};

}  // namespace

CreationUI& BuildCreation(World& world, Transform& canvas, const std::filesystem::path& resources,
                          const std::filesystem::path& dataFolder) {
    CreationUI& screen = CreationScreen::Build(world, canvas, Resources(resources), dataFolder);
    DesktopPhotoGallery& gallery =
        world.CreateObject("PhotoGallery").AddComponent<DesktopPhotoGallery>();
    // May be null. Then the gallery keeps its own preset and no editor is built.
    const Settings* settings = world.Provided<Settings>();
    if (settings) gallery.presetPick = settings->GetString("photoPicker");
    if (settings && settings->GetBool("editor")) {
        GameObject& editorCanvas = scene_ui::CanvasObject(world, "EditorCanvas", 40);
        EditorScreen::Build(world, editorCanvas.transform());
        editorCanvas.AddComponent<EditorInFront>();
    }
    return screen;
}

}  // namespace sparvo
