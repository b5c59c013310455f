#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/Sequin.h"
#include "platform/codec/Color32.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "view/EditorBoard.h"

namespace sparvo {

// The authors' sequin file editor: opens a dot drawing (SVG), a sequin picture document or such
// a document compressed with LZMA through the desktop's file dialog, shows it as a painted board,
// sizes the sequins of the whole picture or of the color tapped, and saves the document and a
// 512 x 512 preview next to the opened file.
class OpenFileCanvas : public QoSingleMono<OpenFileCanvas>, public EditorBoard {
public:
    static constexpr float kOpenedSize = 0.14f;
    static constexpr int kPreviewWidth = 512;

    Ref<Text> sequinCount;
    Ref<GameObject> textLoading;
    Ref<Slider> sliderSize;
    Ref<Button> btnResetSlider;
    std::filesystem::path loadPath;
    Ref<CanvasGroup> canvas;
    Ref<Image> colorSelectBtn;
    float origSequinSize = kOpenedSize;
    std::vector<Ref<Sequin>> sequins;
    std::unordered_map<Color32, float> colorSizeDic;
    Ref<GameObject> bg;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void BtnOpenFilePush();
    // Opens the file as the dialog would have answered it; false when it could not be read.
    bool OpenFile(const std::filesystem::path& path);
    void SelectSequinColor(Color color) override;
    const std::vector<Ref<Sequin>>* EditorSequins() const override { return &sequins; }
    void SizeValueChange(float value);
    void ResetColorSize();
    void ResetColor();
    // Writes the document and its preview; false when there was nothing to save or it failed.
    bool SaveFile();

    std::optional<Color> SelectedColor() const;
    bool ResetUsable() const;
    // The paths a save writes: the document (.svg becomes .txt) and the preview (.png).
    static std::filesystem::path DocumentPath(const std::filesystem::path& opened);
    static std::filesystem::path PreviewPath(const std::filesystem::path& opened);
    void RemapReferences(const CloneMap& map) override;

private:
    void ShowCount();
    bool opening_ = false;
};

}  // namespace sparvo
