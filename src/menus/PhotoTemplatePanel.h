#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "board/SequinDocument.h"
#include "platform/codec/Bitmap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sparvo {

// "From a photo" on the creation tab: a picked photo becomes a template of the player's own, of
// a chosen number of sequins and colors, seen first in a preview, then opened on the painting
// screen like any other and kept in the data folder as "Photo" + number + ".txt".
class PhotoTemplatePanel : public Behaviour<PhotoTemplatePanel> {
public:
    static constexpr int kPreviewSide = 420;
    static constexpr int kPhotoSide = 1024;

    Ref<GameObject> popUp;
    Ref<RawImage> preview;
    Ref<Slider> sequinSlider;
    Ref<Slider> colorSlider;
    Ref<Text> sequinText;
    Ref<Text> colorText;
    std::filesystem::path dataFolder;
    int sequins = 1500;
    int colors = 12;

    void Update() override;
    void OnClickFromPhoto();
    // The photo in the pop-up, its picture made with the chosen counts.
    void ShowPhoto(Bitmap photo);
    void SetCounts(int sequinCount, int colorCount);
    // Writes the template and opens it; false when there is none or it could not be kept.
    bool OnClickMake();
    void OnClickCancel();
    const std::optional<SequinDocument>& document() const { return document_; }

    // The sequins drawn as discs on a clear square, the picture fitted inside.
    static Bitmap Preview(const SequinDocument& document, int side);
    void RemapReferences(const CloneMap& map) override;

private:
    void Remake();
    void Toast(const std::string& id, const std::string& detail);
    Bitmap photo_;
    std::optional<SequinDocument> document_;
    bool dirty_ = false;
    double changedAt_ = 0;
};

}  // namespace sparvo
