/*
 * Runs the share screen from Show to the end of a continue, and turns taps into pictures, replays,
 * GIFs and requests to the host. Long work runs in routines: CaptureRoutine makes the picture,
 * StartRecordVideo the replay, and Recapture leads back to the menu. The replay file links
 * separate taps: while VideoPath finds it, saving and sharing use it, and DeleteVideo forces a new
 * recording. The flags capturing and continuing stop a second capture or continue, and inSession
 * decides whether Show reloads the stored theme.
 */
#include "share/ShareCanvas.h"

#include "board/painting/AlbumAnswer.h"
#include "board/painting/BoardCamera.h"
#include "board/painting/GamingUI.h"
#include "board/painting/PaintingGallery.h"
#include "board/painting/PaintingLooks.h"
#include "board/painting/ProgressPicture.h"
#include "catalog/screens/UIController.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/host/DeviceInfo.h"
#include "platform/host/Host.h"
#include "platform/host/HostBridge.h"
#include "platform/input/Input.h"
#include "platform/media/GifWriter.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTweens.h"
#include "presentation/Texts.h"
#include "presentation/ThemeSource.h"
#include "share/ShareAnalytics.h"
#include "share/VideoCaptureManager.h"
#include "view/CamMovement.h"

namespace sparvo {

namespace {

// Also the pause in CaptureRoutine between writing the picture and handing it on.
constexpr float kFadeInSeconds = 0.7f;
constexpr float kFadeOutSeconds = 0.5f;
constexpr double kThemeTapSeconds = 0.5;
// WatchView runs on every seventh frame, which at 60 frames a second is about every 0.12 seconds.
constexpr int kViewWatchFrames = 7;
constexpr int kCaptureWidth = 512;
// WatchView compares this with CamMovement's targetZ for exact equality, so it must match the
// resting value to the digit.
constexpr float kRestZ = -20;
constexpr const char* kShareTitle = "Lumora";

// Alpha alone does not stop touches: a group at alpha 0 that still blocks raycasts would swallow
// taps meant for what lies behind it. So visibility and input are set together here. A null group
// is ignored, which lets callers pass an unset reference.
void SetGroup(CanvasGroup* group, float alpha, bool input) {
    if (!group) return;
    group->alpha = alpha;
    group->interactable = input;
    group->blocksRaycasts = input;
}

}  // namespace

void ShareCanvas::Awake() {
    BaseUI<ShareCanvas>::Awake();
}

void ShareCanvas::Start() {
    // Dates the last switch back by the full wait, so the first tap counts at once: with Start at
    // 10.0 this is 9.5, and a tap at 10.0 is 0.5 later, which is not under the limit.
    lastClickTheme = world().time().time() - kThemeTapSeconds;
}

void ShareCanvas::OnDestroy() {}

// Reads the group from MCanvasGroup, not `canvas`, the one that Show and Recapture fade. The
// screen therefore already counts as shown while its content is still fading in.
bool ShareCanvas::shown() const {
    const CanvasGroup* group = const_cast<ShareCanvas*>(this)->MCanvasGroup();
    return group && group->alpha > 0;
}

// Takes the event as a pointer to a virtual member, so the call reaches the override of whichever
// ShareAnalytics is in use. Without a painting there is no item to report, and the event is
// dropped.
void ShareCanvas::Report(void (ShareAnalytics::*event)(const ItemData&, const std::string&),
                         const std::string& kind) {
    if (GamingUI* painting = Painting())
        (world().Use<ShareAnalytics>().*event)(painting->curItemData, kind);
}

GamingUI* ShareCanvas::Painting() const {
    return GamingUI::Instance();
}

VideoCaptureManager* ShareCanvas::Recorder() const {
    return VideoCaptureManager::Instance();
}

// Gives the replay's path only if the file exists now, otherwise an empty string. The recorder
// keeps its outputPath after DeleteVideo, so the path alone does not prove that there is a replay.
std::string ShareCanvas::VideoPath() const {
    const VideoCaptureManager* recorder = Recorder();
    if (!recorder || recorder->outputPath.empty() || !Files::Exists(recorder->outputPath))
        return {};
    return recorder->outputPath;
}

void ShareCanvas::DeleteVideo() {
    VideoCaptureManager* recorder = Recorder();
    if (!recorder || recorder->outputPath.empty()) return;
    if (Files::Exists(recorder->outputPath)) Files::Remove(recorder->outputPath);
}

// Showing and hiding ------------------------------------------------------------------------------

void ShareCanvas::Show() {
    startTime = world().time().time();
    continuing = false;
    // The first showing after the picture was finished takes the player's theme; a replay in
    // between keeps a theme flipped here.
    if (!inSession) theme = StoredTheme();
    inSession = true;
    ApplyTheme();
    BaseUI<ShareCanvas>::Show();
    if (CanvasGroup* group = canvas.Get()) {
        // Stops a fade still running on this group, which would otherwise pull the alpha against
        // the new one. Input stays off until the fade completes.
        world().tweens().KillTweens(*group);
        SetGroup(group, group->alpha, false);
        // The fade can outlive the screen, so the callback holds a Ref and checks it instead of
        // capturing `this`.
        Ref<ShareCanvas> self(this);
        DOFade(*group, 1, kFadeInSeconds)->OnComplete([self] {
            ShareCanvas* s = self.Get();
            // If a continue has begun meanwhile, turning input on here would undo the lock that
            // OnClickContinue put on the buttons.
            if (!s || s->continuing) return;
            if (CanvasGroup* g = s->canvas.Get()) SetGroup(g, 1, true);
            // A bar that was slid away earlier comes back out with each showing; the call flips
            // isShow from false to true.
            if (!s->isShow) s->OnClickShowShare();
        });
    }
    SetGroup(canHidePanel.Get(), 1, true);
    // Begins in the resting state, whatever the view is. If the view is moved, WatchView swaps the
    // two groups once the fade has reached alpha 1.
    SetGroup(moveScaleHide.Get(), 1, true);
    SetGroup(moveScaleShow.Get(), 0, false);
    World& w = world();
    const bool looks = w.Provided<PaintingLooks>() != nullptr;
    if (looks) w.Use<PaintingLooks>().ClosePanel();
    if (GameObject* button = sequinButton.Get()) button->SetActive(looks);
    if (GamingUI* painting = Painting()) painting->exitState = ExitState::Share;
    // The hand points out the looks button until it has been tapped once: OnClickSequinLook writes
    // the "SequinTeach" key, and the key's presence is what counts here, not its value.
    if (GameObject* hand = toturialHand.Get())
        hand->SetActive(looks && !PlayerPrefs::HasKey("SequinTeach"));
    if (BoardCamera* camera = w.Provided<BoardCamera>()) camera->SetUserCanGestures(true);
}

void ShareCanvas::Hide() {
    BaseUI<ShareCanvas>::Hide();
    if (GameObject* hand = toturialHand.Get()) hand->SetActive(false);
    if (PaintingLooks* looks = world().Provided<PaintingLooks>()) looks->SaveType();
}

// Each frame --------------------------------------------------------------------------------------

void ShareCanvas::Update() {
    if (!shown()) return;
    Input* input = world().FindService<Input>();
    // The phone's back key goes on to the menu, as continue does.
    if (input && input->GetKeyDown(Key::Back) && canvas && canvas->alpha == 1) OnClickContinue();
    if (world().time().frameCount() % kViewWatchFrames == 0) WatchView();
}

// Swaps the two groups according to whether the view is at rest. The alpha of moveScaleHide serves
// as the current state, so nothing is written while it already matches. The method stays out of
// the way during fades and a continue.
void ShareCanvas::WatchView() {
    const CanvasGroup* group = canvas.Get();
    const CamMovement* movement = camMovement.Get();
    if (!group || group->alpha != 1 || !movement || continuing) return;
    // The squared length must be under 1e-10, that is a movement shorter than 0.00001. A remaining
    // move of 0.00002 squares to 4e-10 and still counts as moved.
    const bool atRest = movement->targetZ == kRestZ && movement->moveAmount.SqrMagnitude() < 1e-10f;
    CanvasGroup* hide = moveScaleHide.Get();
    if (atRest && hide && hide->alpha != 1) {
        SetGroup(hide, 1, true);
        SetGroup(moveScaleShow.Get(), 0, false);
    } else if (!atRest && hide && hide->alpha != 0) {
        SetGroup(hide, 0, false);
        SetGroup(moveScaleShow.Get(), 1, true);
    }
}

// Only asks the camera to go back; the groups are swapped later by WatchView, when CamMovement
// reads as at rest.
void ShareCanvas::ResetMoveScale() {
    if (BoardCamera* camera = world().Provided<BoardCamera>())
        camera->Reset(BoardCamera::Move | BoardCamera::Scale, 0.8f);
}

// Theme -------------------------------------------------------------------------------------------

void ShareCanvas::OnClickThemeSwitch() {
    const double now = world().time().time();
    // Taps within half a second of the last switch are ignored and do not restart the wait, since
    // lastClickTheme is set only on success. After a switch at 3.0, a tap at 3.25 is dropped and
    // one at 3.5 works.
    if (now - lastClickTheme < kThemeTapSeconds) return;
    DeleteVideo();  // it shows the old theme
    theme = theme == Theme::Black ? Theme::White : Theme::Black;
    ApplyTheme();
    lastClickTheme = now;
    world().Use<ShareAnalytics>().ChangeShareTheme();
}

void ShareCanvas::ApplyTheme() {
    const ShareColors& colors = ShareColors::For(theme);
    if (Camera* camera = mainCamera.Get()) camera->backgroundColor = colors.ground;
    for (const Tinted& part : tinted) {
        if (!part.role) continue;
        // The role is a pointer to a ShareColors field, so the same list of parts serves both
        // themes. Parts without a role keep their color.
        const Color color = colors.*part.role;
        if (Image* image = part.image.Get()) image->color = color;
        if (Text* text = part.text.Get()) text->color = color;
        if (Button* button = part.button.Get()) {
            button->normalColor = color;
            // The pressed shade is derived from the face: a red channel of 0.88 becomes 0.704.
            button->pressedColor = color * 0.8f;
            if (Image* face = button->gameObject().GetComponent<Image>()) face->color = color;
        }
    }
}

Theme ShareCanvas::StoredTheme() {
    // No theme chosen by the player counts as black.
    const std::optional<Theme> chosen = world().Use<ThemeSource>().CurrentTheme();
    return chosen ? *chosen : Theme::Black;
}

// Share panel and bar -----------------------------------------------------------------------------

void ShareCanvas::OnClickShare() {
    if (GameObject* panel = share.Get()) panel->SetActive(!panel->activeSelf());
}

void ShareCanvas::OnClickShowShare() {
    isShow = !isShow;
    if (RectTransform* bar = buttonBar.Get()) {
        // On a quick second tap the earlier slide is dropped, and the new one starts from where
        // the bar is now.
        world().tweens().KillTweens(*bar);
        // The offset of 520 is the bar's full height as ShareScreen builds it; the two numbers
        // must change together or part of the bar stays in view.
        DOAnchorPos(*bar, {bar->anchoredPosition.x, isShow ? 0.f : -520.f}, 0.3f);
    }
    // The panel of targets is closed with the bar, so it is not found open when the bar returns.
    if (!isShow)
        if (GameObject* panel = share.Get()) panel->SetActive(false);
    if (Image* button = showOrHide_Button.Get())
        button->transform().SetLocalScale({1, isShow ? 1.f : -1.f, 1});
}

void ShareCanvas::OnClickSequinLook() {
    if (GameObject* hand = toturialHand.Get()) hand->SetActive(false);
    PlayerPrefs::SetInt("SequinTeach", 1);
    if (PaintingLooks* looks = world().Provided<PaintingLooks>()) {
        looks->StopTutorial();
        looks->ShowSwitcher(true);
    }
}

// Image -------------------------------------------------------------------------------------------

void ShareCanvas::OnClickShareImage() {
    Report(&ShareAnalytics::Share, "image");
    capturedName = (dataFolder / "CaptureImg.png").string();
    CaptureOriginScreenShot(capturedName, true);
}

void ShareCanvas::CaptureOriginScreenShot(const std::filesystem::path& path, bool isShare) {
    // A request during a running capture is dropped, not queued.
    if (capturing) return;
    StartRoutine(CaptureRoutine(path, isShare));
}

// The path is taken by value because the routine goes on after its caller has returned; a
// reference could dangle by the time the file is written.
Routine ShareCanvas::CaptureRoutine(std::filesystem::path path, bool isShare) {
    capturing = true;
    GameObject* ground = nullptr;
    if (GamingUI* painting = Painting()) ground = painting->bg.Get();
    ProgressPicture picture(captureCamera, ground);
    if (!picture.Render(world(), kCaptureWidth)) {
        // Each way out of the capture has to clear this flag, or CaptureOriginScreenShot would
        // refuse from then on.
        capturing = false;
        Toast("ID_SAVE_FAILED");
        co_return;
    }
    co_await EndOfFrame();
    const ProgressPicture::Outcome outcome = picture.Write(path);
    Log::Info("------------");
    capturing = false;
    if (outcome != ProgressPicture::Outcome::Written) {
        Toast("ID_SAVE_FAILED");
        co_return;
    }
    co_await WaitSeconds(kFadeInSeconds);
    if (isShare) {
        ShareFile(path.string());
    } else {
        SaveToAlbum(path.string(), false);
    }
}

// Video -------------------------------------------------------------------------------------------

void ShareCanvas::OnCLickShareVideo() {
    Report(&ShareAnalytics::Share, "video");
    const std::string video = VideoPath();
    if (!video.empty()) {
        ShareFile(video);
        return;
    }
    // The screen hides for the replay; StartRecordVideo brings it back itself if the replay cannot
    // begin.
    Hide();
    StartRoutine(StartRecordVideo(false, false));
}

void ShareCanvas::OnClickAnimation() {
    Hide();
    StartRoutine(StartRecordVideo(true, false));
}

// Plays the replay and records it. With isAni the player only wants to watch, so the result is not
// shared and a failed recording is not announced; with thenGif the finished video is turned into a
// GIF for the album; with neither it is shared.
Routine ShareCanvas::StartRecordVideo(bool isAni, bool thenGif) {
    GamingUI* painting = Painting();
    if (!painting || painting->replaying) {
        Show();
        co_return;
    }
    co_await painting->RecordVideo(false, true);
    co_await NextFrame();
    // The replay waits a second for the file at most; this waits for the encoder to be done,
    // with the file written or given up.
    co_await WaitUntil([this] {
        const VideoCaptureManager* recorder = Recorder();
        return !recorder || recorder->recordComplate || !recorder->busy();
    });
    // A recording that fails leaves the screen with the picture alone; the replay has shown it
    // again already.
    if (VideoPath().empty() || !Recorder() || !Recorder()->recordComplate) {
        if (!isAni) Toast("ID_RECORD_FAILED");
        co_return;
    }
    if (thenGif) {
        SaveGifOf(VideoPath());
    } else if (!isAni) {
        ShareFile(VideoPath());
    }
}

// Album -------------------------------------------------------------------------------------------

void ShareCanvas::OnClickSave() {
    // Saves the best thing at hand: the replay if its file exists, else the picture captured
    // earlier, else a new capture that goes to the album when CaptureRoutine is done.
    const std::string video = VideoPath();
    Report(&ShareAnalytics::Save, video.empty() ? "image" : "video");
    if (!video.empty()) {
        Log::Error("android11_01  : ", video);
        SaveToAlbum(video, true);
        return;
    }
    if (capturedName.empty() || !Files::Exists(capturedName)) {
        Log::Error("android11_03  : ", dataFolder.string());
        capturedName = (dataFolder / "CaptureImg.png").string();
        CaptureOriginScreenShot(capturedName, false);
        return;
    }
    Log::Error("android11_02  : ", capturedName);
    SaveToAlbum(capturedName, false);
}

void ShareCanvas::OnClickSaveGif() {
    const std::string video = VideoPath();
    Report(&ShareAnalytics::Save, "gif");
    if (video.empty()) {
        Hide();
        StartRoutine(StartRecordVideo(false, true));
        return;
    }
    SaveGifOf(video);
}

bool ShareCanvas::SaveGifOf(const std::string& video) {
    std::filesystem::path gif = video;
    // The GIF is written beside the video under the same name, so "a.mp4" would give "a.gif".
    gif.replace_extension(".gif");
    const GifWriter::Outcome made = GifWriter::FromVideo(video, gif);
    if (!made.written) {
        Log::Error("the GIF was not made: ", made.error);
        Toast("ID_SAVE_FAILED");
        return false;
    }
    Log::Info("GIF ", gif.string(), ": ", made.width, " x ", made.height, ", ", made.frames,
              " frames, ", made.bytes, " bytes");
    // The GIF goes to the album as a picture, not as a video.
    SaveToAlbum(gif.string(), false);
    return true;
}

void ShareCanvas::SaveToAlbum(const std::string& path, bool video) {
    Host* host = HostBridge::Current();
    if (!host) {
        GetGameFuncName("2");
        return;
    }
    // The host gets this object's name and a message name to answer to. The answer arrives in
    // ReceiveMessage, so the string must stay the same in both places.
    host->SaveToAlbum(gameObject().name(), "GetGameFuncName", path,
                      video ? Host::MediaKind::Video : Host::MediaKind::Picture);
}

void ShareCanvas::ShareFile(const std::string& path) {
    if (Host* host = HostBridge::Current()) {
        host->ShareNative(gameObject().name(), "GetShareFuncName", path, kShareTitle);
    } else {
        Toast("ID_SHARE_UNAVAILABLE");
    }
}

// Despite its name, shows how an album save went: the host's answer is turned into a text in the
// system language, and an answer without a text shows nothing.
void ShareCanvas::GetGameFuncName(const std::string& toast) {
    const std::string text = AlbumAnswer::ToastText(toast, DeviceInfo::SystemLanguage());
    if (text.empty()) return;
    if (Host* host = HostBridge::Current()) host->ShowToast(text);
}

bool ShareCanvas::ReceiveMessage(std::string_view name, const std::any& arg) {
    // The pointer form of any_cast gives null for another type instead of throwing. An album
    // answer that is not a string is then taken as handled, without a toast.
    const std::string* answer = std::any_cast<std::string>(&arg);
    if (name == "GetGameFuncName") {
        if (answer) GetGameFuncName(*answer);
        return true;
    }
    // The host's share sheet, or its own toast, tells the player how sharing went.
    return name == "GetShareFuncName";
}

void ShareCanvas::Toast(const std::string& id) {
    const std::string text = world().Use<Texts>().Localize(id);
    if (Host* host = HostBridge::Current()) host->ShowToast(text);
}

// Continue ----------------------------------------------------------------------------------------

void ShareCanvas::OnClickContinue() {
    if (continuing || !shown()) return;
    continuing = true;
    if (GamingUI* painting = Painting())
        world().Use<ShareAnalytics>().Continue(
            painting->curItemData, static_cast<float>(world().time().time() - startTime));
    // Counts a completed template once: both keys are deleted after the count goes up, say from 4
    // to 5, so the next continue leaves it at 5 until they are set again.
    if (PlayerPrefs::HasKey("ValueChangedCount") &&
        PlayerPrefs::GetInt("CompleteTemplate_CommentGuide") == 1) {
        PlayerPrefs::SetInt("ValueChangedCompleteTemplateNumber",
                            PlayerPrefs::GetInt("ValueChangedCompleteTemplateNumber") + 1);
        PlayerPrefs::DeleteKey("ValueChangedCount");
        PlayerPrefs::DeleteKey("CompleteTemplate_CommentGuide");
    }
    if (GameObject* hand = toturialHand.Get()) hand->SetActive(false);
    DeleteVideo();
    // Locks the buttons but leaves the alpha, from which Recapture fades out.
    SetGroup(canvas.Get(), canvas ? canvas->alpha : 0, false);
    StartRoutine(Recapture());
    if (GamingUI* painting = Painting()) {
        painting->RefreshItem(painting->curItemData, 1);
        world().Use<PaintingGallery>().StartPreviewVideos();
    }
}

// Fades the content out, captures the progress picture, and brings up the gallery's cover so that
// the change to the menu happens behind it. The three fades take 0.5 seconds each, 1.5 in all,
// plus the capture.
Routine ShareCanvas::Recapture() {
    World& w = world();
    CanvasGroup* cover = w.Use<PaintingGallery>().Translation();
    // The cover may be destroyed during any of the waits, so it is looked up again through the Ref
    // after each one.
    Ref<CanvasGroup> coverRef(cover);
    if (cover) {
        cover->alpha = 0;
        cover->gameObject().SetActive(true);
    }
    if (CanvasGroup* group = canvas.Get()) DOFade(*group, 0, kFadeOutSeconds);
    co_await WaitSeconds(kFadeOutSeconds);
    if (GamingUI* painting = Painting())
        co_await painting->CaptureScreenShot(
            nullptr, kCaptureWidth, painting->ProgressPicturePath(painting->curItemData.picName));
    if (CanvasGroup* c = coverRef.Get()) {
        DOFade(*c, 1, kFadeOutSeconds);
        co_await WaitSeconds(kFadeOutSeconds);
    }
    Hide();
    if (GameObject* panel = share.Get()) panel->SetActive(false);
    if (GamingUI* painting = Painting()) {
        painting->LeaveForMenuFromShare();
    } else if (UIController* controller = UIController::Instance()) {
        controller->BackToMenu();
    }
    if (CanvasGroup* c = coverRef.Get()) {
        DOFade(*c, 0, kFadeOutSeconds);
        co_await WaitSeconds(kFadeOutSeconds);
        if (CanvasGroup* again = coverRef.Get()) again->gameObject().SetActive(false);
    }
    // A theme flipped here was only for this showing; the stored one returns before the flags open
    // the screen for the next picture.
    theme = StoredTheme();
    ApplyTheme();
    inSession = false;
    continuing = false;
}

// Points the references of a cloned screen at the clone's own parts. A new Ref field has to be
// added here too, or the clone would go on using the original's object.
void ShareCanvas::RemapReferences(const CloneMap& map) {
    map.Remap(share);
    map.Remap(showOrHide_Button);
    map.Remap(buttonBar);
    map.Remap(canvas);
    map.Remap(canHidePanel);
    map.Remap(moveScaleHide);
    map.Remap(moveScaleShow);
    map.Remap(toturialHand);
    map.Remap(sequinButton);
    map.Remap(camMovement);
    map.Remap(captureCamera);
    map.Remap(mainCamera);
    for (Tinted& part : tinted) {
        map.Remap(part.image);
        map.Remap(part.text);
        map.Remap(part.button);
    }
}

}  // namespace sparvo
