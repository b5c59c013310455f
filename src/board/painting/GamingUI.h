#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/FHColor.h"
#include "board/FlashingArea.h"
#include "board/PaletteToggles.h"
#include "board/Sequin.h"
#include "board/SequinIndex.h"
#include "board/painting/BoardBackground.h"
#include "board/painting/ExitState.h"
#include "board/painting/PaintableBoard.h"
#include "board/painting/PaintingProgress.h"
#include "board/painting/SavingFailedNotice.h"
#include "catalog/ItemData.h"
#include "catalog/screens/BaseUI.h"
#include "catalog/screens/PictureScreen.h"
#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace sparvo {

class BoardCamera;
class ChestCount;
class EffectEditor;
class IdleHint;
class PaletteBar;
struct SequinDocument;
class ToggleSequinSelect;

// The painting screen: opens one picture, builds its board, lets the player paint it color by
// color from the palette, keeps the painting order, notices completion and takes the player back
// to the menu. It registers itself as its world's picture screen, palette and paintable board.
class GamingUI : public BaseUI<GamingUI>,
                 public PictureScreen,
                 public PaletteToggles,
                 public PaintableBoard {
public:
    // Scene -------------------------------------------------------------------------------------
    Ref<GameObject> loading;
    Ref<GameObject> toturialHand;
    Ref<ToggleGroup> content;  // the palette's toggles; also the palette's content node
    Ref<GameObject> toggleTemplate;
    Ref<RectTransform> scroll;  // the palette's visible area
    Ref<ParticleSystem> particleToggleTap;
    Ref<Image> findTool;
    Ref<Text> finishShow;
    Ref<Animator> gaming_Ani;
    Ref<RectTransform> bottomBar;
    Ref<RectTransform> findTool_Rect, magicWandTool_Rect;
    Ref<Camera> captureCamera;
    Ref<GameObject> bg;
    Ref<Slider> VideoBagSlider;  // the treasure chest's progress
    Ref<RectTransform> moveImage, moveParent;
    Color paintingColor{0.09f, 0.1f, 0.14f, 1};
    Color generalColor = Color::Black();  // behind the whole picture seen at once
    float moveUpParameter = 200;
    // The data folder, where the effect editor writes.
    std::filesystem::path dataFolder;

    // State -------------------------------------------------------------------------------------
    bool autoNext = false;
    bool firstBackToMenu = true;
    std::vector<int> sequinSequenceArr;
    Ref<CanvasGroup> canvasGroup;
    std::string saveDataName;
    ItemData curItemData;
    std::vector<Ref<Sequin>> sequins;
    int boardVersion = 0;  // counts the boards built and cleared, for those that index them
    ExitState exitState = ExitState::List;
    ExitState pre_ExitState = ExitState::List;
    std::vector<std::pair<Color, int>> colorDic;  // in order of first appearance
    bool isToMenu = false;
    bool isToShare = false;
    bool showingPopAnim = false;
    RoutineHandle routine;
    RoutineHandle toggleShow;
    float waitTime = 0;
    bool generalViewColor = false;
    std::optional<Color> curColor;
    double lastTime = 0;
    Ref<GameObject> worldToturialhand;  // the find tool's marker on the board
    Ref<ToggleSequinSelect> toturialToggle;
    bool isInGame = false;
    bool hasShowBanner = false;

    // The treasure chest's count and the random reward's trigger.
    int sequinCount = 0;
    int TreasureChestCount = 800;
    Vector2 initPos;
    bool patchLess_20 = false;

    // The picture's sequin effect.
    int SequinEffectsType = 0;
    std::vector<FHColor> fhColorDic;
    std::vector<int> horseRaceLampArr;
    std::vector<FlashingArea> flashingAreaDic;

    // The effect editor.
    std::string editor_SVG;
    int dropdownNumber = 0;
    std::vector<std::pair<std::string, std::string>> editor_AddColor;  // color text → RRGGBB

    // Operations --------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    bool ReceiveMessage(std::string_view name, const std::any& arg) override;

    using BaseUI<GamingUI>::Show;
    void Show(const std::string& svgText, const std::string& picName);
    void PaintSequin(Sequin& sequin) override;
    // The picture is complete: painted just now (isStart), or already when it was opened.
    void GameFinish(bool isStart);
    // The completion effect has played: the road of a completed picture goes on from here.
    void AfterCompleteEffect(bool isStart);
    void BackToMenu();
    void Hide() override;
    void OnBannerShow();
    void LogTaskEventWithPageNew();
    // The menu came to the front: leaving the app now leaves it from the list.
    void OnMenuShown();

    // As the screen switch, the sequins and the board camera see the screen.
    void OpenPicture(const std::string& svg, const std::string& picName) override;
    std::optional<PaletteToggle> Find(Color color) const override;
    const std::vector<Ref<Sequin>>& BoardSequins() const override { return sequins; }
    int BoardVersion() const override { return boardVersion; }
    bool BoardShown() const override { return !canvasGroup || canvasGroup->alpha > 0; }

    int allPaintCount() const { return static_cast<int>(sequins.size()); }
    int paintedCount() const { return static_cast<int>(sequinSequenceArr.size()); }
    bool complete() const { return paintedCount() >= allPaintCount(); }

    // Palette.
    void ShowToggleSequinWithColorDic(const std::vector<std::pair<Color, int>>& colors);
    ToggleSequinSelect* GetToggleSequinSelectWithColor(Color color) const;
    void SelectColor(Color color);
    void UnSelectColor();
    Routine ToggleShow();
    void CheckInScreen(ToggleSequinSelect& t, GameObject& hand);
    std::vector<ToggleSequinSelect*> Toggles() const;

    // Progress.
    void RefreshItem(const ItemData& id, float process);
    bool CheckColoringHasItem(const ItemList& itemDatas) const;
    // Writes the progress picture through the capture camera (the camera argument is not used);
    // lastCaptureSaved tells how it went.
    Routine CaptureScreenShot(Camera* camera, int width, std::filesystem::path targetPath);
    bool lastCaptureSaved = false;
    std::filesystem::path ProgressPicturePath(const std::string& picName) const;
    // Forgets a work: its painting order, completion, fraction, picture and works entry.
    void ForgetWork(const ItemData& item);

    // The effect editor.
    void Editor_AddColor(Color color);
    bool Editor_SaveLoadData();

    // The ending: the picture painted again in its painting order while the recorder films it,
    // then the progress picture, the completion marks and the share screen.
    double replaySeconds = 5;
    bool replaying = false;
    Routine RecordVideo(bool isStart, bool isShareIn);
    Routine ShowAnimationRoutine(bool isStart);
    Routine GoToShare(bool isStart);
    // The authors' recording buttons, and the host's answer to their album save.
    void Editor_StartRecordVideo();
    Routine Editor_StopRecordVideo();
    void Editor_GetGameFuncName(const std::string& toast);
    // The share screen's continue: the board goes, the menu comes, and an interstitial or the
    // rating guide may follow.
    void LeaveForMenuFromShare();

    void RemapReferences(const CloneMap& map) override;

private:
    // Fewer sequins than this left of a color mark the picture for the random reward.
    static constexpr int kFewLeftForReward = 20;

    // A feature around the screen, or a do-nothing one when the world has none.
    template <typename I>
    I& Feature() const {
        return world().Use<I>();
    }
    bool AdvertsOn() const;
    BoardCamera* BoardView() const;

    // The parts, made for each use over this screen's fields: a copied screen gets its own.
    PaletteBar Palette() const;
    IdleHint Hint();
    ChestCount Chest();
    PaintingProgress Progress() const;
    EffectEditor Editor();

    Routine Opening(std::string svgText);
    bool BuildBoard(const SequinDocument& document);
    void RestoreProgress();
    void TellOrderSetAside();
    void OpeningStopped(const std::string& why);
    void AfterOverlayFadedOut();
    void AfterOverlayFadedIn();
    Routine ReturnToMenu();
    void ShowFinishedPicture();
    Routine SaveProgressOnLeaving();
    Routine SaveProgressOnPause();
    Routine SaveCompletion();
    void UpdateWorksList();
    bool WorksListHolds() const;
    void TellSavingFailed();
    void GoToMenu();
    void ClearBoard();
    CanvasGroup* Translation() const;
    void FadeTranslation(float alpha, void (*then)(GamingUI&));
    void AutoNextColor();
    void FollowGeneralView();
    void DestroyFindMarker();
    void LowerBarsAfterBanner();
    TweenPtr MoveBottomBar(float y, const std::string& clip);
    std::vector<RectTransform*> BannerRects() const;

    SequinIndex indexOf_;
    PaintingProgress::KeptOrder keptOrder_;  // sequinSequenceArr's text as last saved
    bool openingEnding_ = false;
    bool viewingFinished_ = false;  // a picture complete when opened, shown until the player leaves
    SavingFailedNotice savingFailed_;
    BoardBackground background_;
    Event<>* bannerEvent_ = nullptr;
    Event<>* rewardEvent_ = nullptr;
    int bannerListener_ = -1;
    int rewardListener_ = -1;
};

}  // namespace sparvo
