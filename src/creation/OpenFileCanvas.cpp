/*
 * Opens, resizes and saves a sequin picture. OpenFile turns the file's bytes into sequins through
 * the shared CameraSequinDotDetect, and SaveFile takes the sequin data from that builder, not from
 * the sequins list. Sizes live in two places: origSequinSize for the whole picture and
 * colorSizeDic for colors with a size of their own. The color on colorSelectBtn decides which of
 * the two the slider changes. OpenFile sets loadPath only at its end, and SaveFile derives both of
 * its target paths from it.
 */
#include "creation/OpenFileCanvas.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "board/CameraSequinDotDetect.h"
#include "board/SequinDocument.h"
#include "board/SequinMatSwitch.h"
#include "board/SvgLinePivot.h"
#include "board/painting/ProgressPicture.h"
#include "creation/SvgDotImport.h"
#include "platform/codec/Lzma.h"
#include "platform/codec/TextEncoding.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/host/PhotoGallery.h"
#include "platform/render/Camera.h"
#include "platform/storage/Files.h"
#include "presentation/Texts.h"

namespace sparvo {

namespace {

std::filesystem::path WithExtension(const std::filesystem::path& opened, const char* extension) {
    std::filesystem::path out = opened;
    out.replace_extension(extension);
    return out;
}

// Compares in lower case, so CAT.SVG counts as a drawing too; taking each character as unsigned
// char keeps std::tolower defined for bytes above 127.
bool IsSvg(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

}  // namespace

// A drawing cat.svg is saved as cat.txt and so stays untouched, while an opened cat.txt is itself
// overwritten.
std::filesystem::path OpenFileCanvas::DocumentPath(const std::filesystem::path& opened) {
    return IsSvg(opened) ? WithExtension(opened, ".txt") : opened;
}

std::filesystem::path OpenFileCanvas::PreviewPath(const std::filesystem::path& opened) {
    return WithExtension(opened, ".png");
}

void OpenFileCanvas::Start() {
    if (GameObject* loading = textLoading.Get()) loading->SetActive(false);
    if (CameraSequinDotDetect* builder = CameraSequinDotDetect::Instance()) {
        // The builder keeps this callback, so it holds a Ref and answers nullptr once the editor
        // is gone.
        Ref<OpenFileCanvas> self(*this);
        builder->editorColorSizes = [self]() -> const std::unordered_map<Color32, float>* {
            const OpenFileCanvas* editor = self.Get();
            return editor ? &editor->colorSizeDic : nullptr;
        };
    }
    ResetColor();
    ShowCount();
}

void OpenFileCanvas::OnEnable() {
    world().Provide<EditorBoard>(*this);
}

void OpenFileCanvas::OnDisable() {
    world().Withdraw<EditorBoard>(*this);
}

void OpenFileCanvas::Update() {
    // The button is refreshed on every seventh frame, so it can trail a change by a few frames.
    if (world().time().frameCount() % 7 != 0) return;
    if (Button* reset = btnResetSlider.Get()) reset->interactable = ResetUsable();
}

std::optional<Color> OpenFileCanvas::SelectedColor() const {
    const Image* chosen = colorSelectBtn.Get();
    // White on the button stands for no chosen color, the state ResetColor sets; a missing button
    // counts the same.
    if (!chosen || SameColor(chosen->color, Color::White())) return std::nullopt;
    return chosen->color;
}

bool OpenFileCanvas::ResetUsable() const {
    const std::optional<Color> color = SelectedColor();
    if (!color) return false;
    const auto found = colorSizeDic.find(Color32::From(*color));
    // Only an entry that differs from the picture's size leaves something to reset: with
    // origSequinSize at 0.14, an entry of 0.2 enables the button and one of 0.14 does not.
    return found != colorSizeDic.end() && found->second != origSequinSize;
}

void OpenFileCanvas::BtnOpenFilePush() {
    // One dialog at a time: further presses are ignored until the answer arrives.
    if (opening_) return;
    opening_ = true;
    if (GameObject* loading = textLoading.Get()) loading->SetActive(true);
    Ref<OpenFileCanvas> self(*this);
    world().Use<PhotoGallery>().PickFile(
        "Open Sequin File", "Sequin Files", {"svg", "txt", "7zip"},
        [self](PhotoGallery::Answer answer) {
            OpenFileCanvas* editor = self.Get();
            if (!editor) return;
            // Cleared before the outcome is looked at, so that a cancelled dialog or a failed open
            // lets the button work again.
            editor->opening_ = false;
            if (GameObject* loading = editor->textLoading.Get()) loading->SetActive(false);
            if (answer.outcome != PhotoGallery::Outcome::Picked || answer.path.empty()) {
                Log::Info("cancle open file");
                return;
            }
            editor->OpenFile(answer.path);
        });
}

bool OpenFileCanvas::OpenFile(const std::filesystem::path& path) {
    Log::Info("open ", path.string());
    std::string error;
    const std::optional<std::vector<uint8_t>> bytes = Files::ReadBytes(path, &error);
    CameraSequinDotDetect* builder = CameraSequinDotDetect::Instance();
    if (!bytes || !builder) {
        Log::Error("the sequin file ", path.string(), " cannot be read: ", error);
        return false;
    }
    // An unreadable file has returned above with nothing changed. From here the former picture's
    // lists are dropped, so a file that fails to parse leaves sequins empty and SaveFile returns
    // false, although loadPath still names the earlier file.
    ResetColor();
    colorSizeDic.clear();
    sequins.clear();
    origSequinSize = kOpenedSize;
    std::string text(bytes->begin(), bytes->end());
    std::vector<Sequin*> built;
    if (IsSvg(path)) {
        SvgDotImport* dots = SvgDotImport::Instance();
        if (!dots || !dots->CreateSVG(text)) {
            Log::Error("the drawing ", path.string(), " has no dots");
            return false;
        }
        // MakeSvgDots is given no dots as an argument here, so the layer filled by CreateSVG is
        // emptied only after it has run.
        built = builder->MakeSvgDots();
        if (SvgDotImport* layer = SvgDotImport::Instance()) layer->RemoveChildren();
    } else {
        // Text holding this marker is read as it stands. Other content is taken as LZMA, whose
        // unpacked bytes are UTF-16LE and have to become UTF-8 before the document reader gets
        // them.
        if (text.find("SequinEditor") == std::string::npos) {
            auto decoded = Lzma::DecodeAlone(*bytes, &error);
            if (!decoded) {
                Log::Error("the sequin file ", path.string(),
                           " is neither a document nor LZMA: ", error);
                return false;
            }
            text = TextEncoding::Utf16LeToUtf8(*decoded);
        }
        auto document = SequinDocument::Read(text, SequinDocumentReader::Editor, &error);
        if (!document) {
            Log::Error("the document ", path.string(), " cannot be read: ", error);
            return false;
        }
        for (const auto& [color, size] : document->colorSizes) colorSizeDic[color] = size;
        built = builder->MakeSvgDots(document->sequins, document->sequinSize, false);
        origSequinSize = document->sequinSize;
    }
    // For a drawing the dictionary is empty and the size still kOpenedSize; for a document both
    // come from the file.
    builder->ChangeSequinSize(origSequinSize, colorSizeDic);
    if (Slider* slider = sliderSize.Get()) slider->SetValueWithoutNotify(origSequinSize);
    for (Sequin* s : built) {
        s->PaintWithoutMoveAnim();
        sequins.emplace_back(*s);
    }
    loadPath = path;
    ShowCount();
    return true;
}

void OpenFileCanvas::ShowCount() {
    int count = static_cast<int>(sequins.size());
    // When the switch exists, the number Refresh returns replaces the length of the list.
    if (SequinMatSwitch* looks = SequinMatSwitch::Instance()) count = looks->Refresh();
    if (Text* text = sequinCount.Get())
        text->text =
            world().Use<Texts>().Localize("ID_EDITOR_SEQUIN_COUNT") + std::to_string(count);
}

void OpenFileCanvas::SelectSequinColor(Color color) {
    if (Image* chosen = colorSelectBtn.Get()) chosen->color = color;
    const auto found = colorSizeDic.find(Color32::From(color));
    // Shows the color's own size or, without one, the picture's. It is set without notifying, so
    // that choosing a color is not taken for a resize.
    if (Slider* slider = sliderSize.Get())
        slider->SetValueWithoutNotify(found != colorSizeDic.end() ? found->second : origSequinSize);
}

void OpenFileCanvas::SizeValueChange(float value) {
    CameraSequinDotDetect* builder = CameraSequinDotDetect::Instance();
    const std::optional<Color> color = SelectedColor();
    if (builder) builder->ChangeSequinSize(value, color);
    // With no color chosen the value becomes the picture's size and the entries in colorSizeDic
    // stay as they are. Sliding to 0.2 with red chosen stores 0.2 for red and leaves
    // origSequinSize at 0.14.
    if (!color) {
        origSequinSize = value;
    } else {
        colorSizeDic[Color32::From(*color)] = value;
    }
}

void OpenFileCanvas::ResetColorSize() {
    // The entry has to go before the builder is called, because the builder gets the remaining
    // entries along with the picture's size. With no color chosen nothing is erased and the sizes
    // are just applied again.
    if (const std::optional<Color> color = SelectedColor())
        colorSizeDic.erase(Color32::From(*color));
    if (CameraSequinDotDetect* builder = CameraSequinDotDetect::Instance())
        builder->ChangeSequinSize(origSequinSize, colorSizeDic);
    if (Slider* slider = sliderSize.Get()) slider->SetValueWithoutNotify(origSequinSize);
}

void OpenFileCanvas::ResetColor() {
    if (Image* chosen = colorSelectBtn.Get()) chosen->color = Color::White();
    if (Slider* slider = sliderSize.Get()) slider->SetValueWithoutNotify(origSequinSize);
}

bool OpenFileCanvas::SaveFile() {
    CameraSequinDotDetect* builder = CameraSequinDotDetect::Instance();
    if (!builder || sequins.empty()) return false;
    ResetColor();
    // The builder's array is checked as well as sequins, because the document is filled from it.
    if (loadPath.empty() || builder->sequinInfoArr.empty()) return false;
    SequinDocument document;
    document.sequins = builder->sequinInfoArr;
    document.sequinSize = origSequinSize;
    for (const auto& [color, size] : colorSizeDic) document.colorSizes.emplace_back(color, size);
    // An unordered_map has no fixed order, so sorting by red, green and blue writes the same sizes
    // in the same order each time.
    std::sort(document.colorSizes.begin(), document.colorSizes.end(),
              [](const auto& a, const auto& b) {
                  return std::tie(a.first.r, a.first.g, a.first.b) <
                         std::tie(b.first.r, b.first.g, b.first.b);
              });
    const std::string text = document.Write(true);
    const std::filesystem::path target = DocumentPath(loadPath);
    std::string error;
    if (!Files::WriteAtomic(target, text, &error)) {
        Log::Error("the document ", target.string(), " was not written: ", error);
        return false;
    }
    const std::filesystem::path preview = PreviewPath(loadPath);
    Log::Info("preview ", preview.string());
    // The canvas is made transparent to keep the editor's controls out of the preview. It must be
    // shown again whether or not the picture succeeds, so nothing may return before alpha is back
    // at 1.
    if (CanvasGroup* group = canvas.Get()) group->alpha = 0;
    ProgressPicture picture(Camera::Main(world()), bg);
    const bool written = picture.Render(world(), kPreviewWidth) &&
                         picture.Write(preview) == ProgressPicture::Outcome::Written;
    if (CanvasGroup* group = canvas.Get()) group->alpha = 1;
    // The document is already written at this point, so a failed preview only gives a warning and
    // the save still counts as done.
    if (!written) Log::Warning("the preview ", preview.string(), " was not written");
    return true;
}

void OpenFileCanvas::RemapReferences(const CloneMap& map) {
    map.Remap(sequinCount);
    map.Remap(textLoading);
    map.Remap(sliderSize);
    map.Remap(btnResetSlider);
    map.Remap(canvas);
    map.Remap(colorSelectBtn);
    map.Remap(bg);
}

}  // namespace sparvo
