#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/Sequin.h"
#include "catalog/screens/ScreenBase.h"
#include "creation/CreationItemData.h"
#include "platform/engine/Color.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace sparvo {

class PaintPanel;
class PhotoImportManager;

// The creation screen: the player's own picture, drawn freehand from a fixed palette (or rubbed
// out) on the painting surface, up to allCount sequins, over an optional photo. Finishing saves
// the picture as a document and a thumbnail, lists it and opens the share panel; leaving asks
// whether to save.
class CreationUI : public QoSingleMono<CreationUI>, public ScreenBase {
public:
    static constexpr const char* kObjectName = "CreationUI";

    Ref<CanvasGroup> creation_GameUI;
    Ref<CanvasGroup> creation_ShareUI;
    std::string colorsValue;  // the palette: RRGGBB colors separated by commas and line breaks
    Ref<GameObject> paletteButtonTemplate;
    Ref<ToggleGroup> content;
    std::optional<Color> curColor;
    std::vector<Ref<Sequin>> sequins;
    float paintDis = 0.2f;
    float sequinSize = 0.2f;
    Ref<Text> remainText;
    int allCount = 1000;
    Ref<CanvasGroup> canvasGroup;
    Ref<Image> thumbnail;
    Ref<GameObject> confimPopUP;
    Ref<GameObject> importRewardPopUp;  // offers an advert for importing a photo
    CreationItemData currentItemData;
    bool hasImportImage = false;
    Ref<GameObject> bg;
    Ref<Image> finishButton;
    Ref<GameObject> sequin;  // the board root: hidden while the photo alone is captured
    bool erasing = false;
    Ref<Toggle> toggleEraser;
    Ref<PaintPanel> paintPanel;
    Ref<PhotoImportManager> photo;
    std::filesystem::path dataFolder;
    std::string defaultSvg;  // the built-in default creation's picture
    std::vector<Ref<Toggle>> paletteButtons;
    std::function<void(CreationUI&)> onPaletteBuilt;  // lays the palette's buttons out

    void Start() override;
    void Show() override;
    void Hide() override;
    void OnDisable() override;

    void BackToMenu();
    void OnClickConfimButton();
    void OnClickConfimCancel();
    void OnClickComplete();
    void CreatNew();
    void OnClickWatchReward();
    void OnClickWatchRewardCancel();
    void OnClickCreationSave();
    void OnClickCreationShare();
    void OnClickShareBack();
    void EraserValueChanged(bool on);
    void OffEraser();
    void SelectColor(Color color);
    // Writes the document and the thumbnail of the board as it stands; false when the old pair
    // was kept (a full disk, no data folder) or the screen is not in front.
    bool SaveFile();
    void LoadFile();
    void UpdateRemainCount();
    void GetGameFuncName(const std::string& answer);
    bool ReceiveMessage(std::string_view name, const std::any& arg) override;

    int SequinCount() const;
    bool Shown() const;
    static std::vector<Color> ParsePalette(std::string_view text);
    void RemapReferences(const CloneMap& map) override;

private:
    void BuildPalette();
    void ShowPhoto();
    void CleanPaint(bool keepImport);
    void Leave();
    void Say(const std::string& id);
    std::string Localized(const std::string& id);
    void OnImportRewarded();
    void ListenForReward();
    void StopListeningForReward();
    int rewardHook_ = -1;
    int closeHook_ = -1;
};

}  // namespace sparvo
