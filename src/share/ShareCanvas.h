#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "catalog/screens/BaseUI.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Theme.h"
#include "share/ShareColors.h"

namespace sparvo {

class Button;
class CamMovement;
class GamingUI;
class ShareAnalytics;
struct ItemData;
class VideoCaptureManager;

// The share screen over a finished picture: save the picture or its replay to the album (the
// replay also as an animated GIF), share the square picture or the replay, record the replay
// again, flip the theme for a moment, change the sequin look, reset the view, and continue to
// the menu. The board stays visible behind it and can still be moved.
class ShareCanvas : public BaseUI<ShareCanvas> {
public:
    // Scene -------------------------------------------------------------------------------------
    Ref<GameObject> share;  // the panel of share targets
    Ref<Image> showOrHide_Button;
    Ref<RectTransform> buttonBar;  // slides out and in with the show/hide button
    Ref<CanvasGroup> canvas;
    Ref<CanvasGroup> canHidePanel;
    Ref<CanvasGroup> moveScaleHide;  // shown while the view is at rest
    Ref<CanvasGroup> moveScaleShow;  // shown while the view is moved
    Ref<GameObject> toturialHand;
    Ref<GameObject> sequinButton;  // the sequin look button, shown when there is a switcher
    Ref<CamMovement> camMovement;
    Ref<Camera> captureCamera;
    Ref<Camera> mainCamera;  // its ground takes the flipped theme
    std::filesystem::path dataFolder;
    // A part of the screen that takes a color of the theme shown: an image, a text or a button's
    // face (its pressed shade follows).
    struct Tinted {
        Ref<Image> image;
        Ref<Text> text;
        Ref<Button> button;
        Color ShareColors::*role = nullptr;
    };
    std::vector<Tinted> tinted;

    // State -------------------------------------------------------------------------------------
    double lastClickTheme = 0;
    bool sharePause = false;
    std::string capturedName;
    double startTime = 0;
    bool isShow = true;
    Theme theme = Theme::Black;  // the theme shown now
    bool continuing = false;     // a continue is under way
    bool capturing = false;      // an image capture is under way
    bool inSession = false;      // shown since the picture was finished, until continue ends

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    bool ReceiveMessage(std::string_view name, const std::any& arg) override;

    void Show() override;
    void Hide() override;
    bool shown() const;

    void ResetMoveScale();
    void OnClickThemeSwitch();
    void OnClickShare();
    void OnClickShowShare();
    void OnClickShareImage();
    void CaptureOriginScreenShot(const std::filesystem::path& path, bool isShare);
    void OnCLickShareVideo();
    void OnClickAnimation();
    void OnClickSave();
    void OnClickSaveGif();
    void OnClickContinue();
    void OnClickSequinLook();
    void GetGameFuncName(const std::string& toast);

    void RemapReferences(const CloneMap& map) override;

private:
    Routine CaptureRoutine(std::filesystem::path path, bool isShare);
    Routine StartRecordVideo(bool isAni, bool thenGif);
    Routine Recapture();
    void ShareFile(const std::string& path);
    void SaveToAlbum(const std::string& path, bool video);
    bool SaveGifOf(const std::string& video);
    void Toast(const std::string& id);
    void ApplyTheme();
    Theme StoredTheme();
    void WatchView();
    std::string VideoPath() const;
    void DeleteVideo();
    GamingUI* Painting() const;
    // Tells the analytics what the player did with the current picture.
    void Report(void (ShareAnalytics::*event)(const ItemData&, const std::string&),
                const std::string& kind);
    VideoCaptureManager* Recorder() const;
};

}  // namespace sparvo
