/*
 * Builds the replay recorder and the share screen and gives both the main camera. The share screen
 * also takes the painting screen's capture camera, so that camera has to be set on GamingUI before
 * Build is called. Launch options are optional: without them the data folders keep their own
 * defaults and the recording buttons are left out.
 */
#include "app/BuildShare.h"

#include "app/LaunchOptions.h"
#include "board/painting/GamingUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/SceneUi.h"
#include "presentation/Texts.h"
#include "share/ShareCanvas.h"
#include "share/ShareScreen.h"
#include "share/VideoCaptureManager.h"
#include "view/CamMovement.h"

namespace sparvo {

namespace {

const Color kEditorButton{0.25f, 0.3f, 0.4f, 1};

void BuildAuthorsRecordingButtons(World& world, GamingUI& gaming) {
    // Held weakly by both buttons, so a click after the painting screen is destroyed does nothing.
    Ref<GamingUI> screen(gaming);
    scene_ui::TextButton(world, gaming.transform(), world.Use<Texts>().Localize("ID_RECORD_START"),
                         {0, 0.5f}, {110, 260}, {200, 100}, kEditorButton, [screen] {
                             if (GamingUI* s = screen.Get()) s->Editor_StartRecordVideo();
                         });
    // Stopping is a routine and not a plain call, so it is started on the painting screen and runs
    // there over time.
    scene_ui::TextButton(world, gaming.transform(), world.Use<Texts>().Localize("ID_RECORD_STOP"),
                         {0, 0.5f}, {110, 140}, {200, 100}, kEditorButton, [screen] {
                             if (GamingUI* s = screen.Get())
                                 s->StartRoutine(s->Editor_StopRecordVideo());
                         });
}

}  // namespace

ShareCanvas& BuildShare::Build(World& world, Transform& canvas, GamingUI& gaming,
                               const LaunchOptions* launch) {
    // May be null when the scene has no main camera. The camera movement is then left unset.
    Camera* main = Camera::Main(world);
    VideoCaptureManager& recorder =
        world.CreateObject("VideoCaptureManager").AddComponent<VideoCaptureManager>();
    recorder.mainCamera = main;
    if (launch) recorder.folder = launch->folders.data;

    ShareCanvas& share = ShareScreen::Build(world, canvas);
    // Copied at this moment, so a capture camera given to the painting screen later would not
    // reach the share screen.
    share.captureCamera = gaming.captureCamera;
    share.mainCamera = main;
    if (main) share.camMovement = main->gameObject().GetComponent<CamMovement>();
    if (launch) share.dataFolder = launch->folders.data;
    if (launch && launch->effectEditor) BuildAuthorsRecordingButtons(world, gaming);
    return share;
}

}  // namespace sparvo
