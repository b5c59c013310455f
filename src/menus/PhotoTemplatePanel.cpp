/*
 * Turns a photo into a sequin template, previews it, and saves and opens it on request. A picked
 * photo is decoded and kept, and Remake builds the document and its preview from it with the
 * current counts. Slider changes only mark the document as out of date; Update remakes it once the
 * counts have rested for a moment. OnClickMake then writes the document to the data folder and
 * passes it to a painting screen.
 */
#include "menus/PhotoTemplatePanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/painting/GamingUI.h"
#include "catalog/ItemData.h"
#include "creation/PhotoPicture.h"
#include "menus/MenuPainting.h"
#include "menus/MenuUI.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/host/Host.h"
#include "platform/host/HostBridge.h"
#include "platform/host/PhotoGallery.h"
#include "platform/render/Texture.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "presentation/Texts.h"

namespace sparvo {

namespace {

constexpr double kSettleSeconds = 0.25;  // a slider still moving does not remake the picture

}  // namespace

Bitmap PhotoTemplatePanel::Preview(const SequinDocument& document, int side) {
    Bitmap image{side, side, std::vector<uint8_t>(static_cast<size_t>(side * side) * 4, 0)};
    if (document.sequins.empty()) return image;
    float minX = document.sequins[0].pos.x, maxX = minX;
    float minY = document.sequins[0].pos.y, maxY = minY;
    for (const SequinInfo& s : document.sequins) {
        minX = std::min(minX, s.pos.x);
        maxX = std::max(maxX, s.pos.x);
        minY = std::min(minY, s.pos.y);
        maxY = std::max(maxY, s.pos.y);
    }
    // One sequin size is added on each side, so the outermost discs fit. Sequins of size 1
    // spanning 40 by 30 on a side of 420 give an extent of 42, a scale of 10 and a radius of 5;
    // the leftmost centre lands at 10. The floor of 1e-3 keeps the extent above zero when all the
    // sequins share one point.
    const float extent = std::max({maxX - minX, maxY - minY, 1e-3f}) + 2 * document.sequinSize;
    const float scale = static_cast<float>(side) / extent;
    const float radius = std::max(1.0f, document.sequinSize * 0.5f * scale);
    const float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    for (const SequinInfo& s : document.sequins) {
        const float px = (s.pos.x - cx) * scale + static_cast<float>(side) / 2;
        // Document y grows upwards while image rows grow downwards, hence the flipped sign.
        const float py = static_cast<float>(side) / 2 - (s.pos.y - cy) * scale;
        const int x0 = std::max(0, static_cast<int>(px - radius));
        const int x1 = std::min(side - 1, static_cast<int>(px + radius));
        const int y0 = std::max(0, static_cast<int>(py - radius));
        const int y1 = std::min(side - 1, static_cast<int>(py + radius));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Distances are measured from the pixel's centre. Where discs overlap, the later
                // sequin overwrites the earlier one.
                const float dx = static_cast<float>(x) + 0.5f - px;
                const float dy = static_cast<float>(y) + 0.5f - py;
                if (dx * dx + dy * dy > radius * radius) continue;
                const size_t at = image.PixelIndex(x, y);
                image.rgba[at] = static_cast<uint8_t>(std::lround(s.color.r * 255));
                image.rgba[at + 1] = static_cast<uint8_t>(std::lround(s.color.g * 255));
                image.rgba[at + 2] = static_cast<uint8_t>(std::lround(s.color.b * 255));
                image.rgba[at + 3] = 255;
            }
    }
    return image;
}

void PhotoTemplatePanel::Toast(const std::string& id, const std::string& detail) {
    std::string text = world().Use<Texts>().Localize(id);
    if (!detail.empty()) text += "\n(" + detail + ")";
    if (Host* host = HostBridge::Current()) host->ShowToast(text);
    Log::Warning(text);
}

void PhotoTemplatePanel::OnClickFromPhoto() {
    // The answer may arrive after the panel is gone, so the callback holds a Ref and checks it
    // instead of capturing `this`.
    Ref<PhotoTemplatePanel> self(*this);
    world().Use<PhotoGallery>().PickImage("Select a picture", [self](PhotoGallery::Answer a) {
        PhotoTemplatePanel* panel = self.Get();
        if (!panel || a.outcome == PhotoGallery::Outcome::Cancelled) return;
        if (a.outcome == PhotoGallery::Outcome::Unavailable) {
            panel->Toast("ID_NO_PHOTO_PICKER", "");
            return;
        }
        std::string error;
        std::optional<Bitmap> photo =
            panel->world().Use<PhotoGallery>().Decode(a.path, kPhotoSide, &error);
        if (!photo || photo->empty()) {
            panel->Toast("ID_PHOTO_UNREADABLE", error);
            return;
        }
        panel->ShowPhoto(std::move(*photo));
    });
}

void PhotoTemplatePanel::ShowPhoto(Bitmap photo) {
    photo_ = std::move(photo);
    if (GameObject* shown = popUp.Get()) shown->SetActive(true);
    // The sliders are set without notifying, so that placing them does not count as a change by
    // the player.
    if (Slider* slider = sequinSlider.Get())
        slider->SetValueWithoutNotify(static_cast<float>(sequins));
    if (Slider* slider = colorSlider.Get())
        slider->SetValueWithoutNotify(static_cast<float>(colors));
    SetCounts(sequins, colors);
    // SetCounts has just marked the document as out of date; remaking it here shows the first
    // preview without the settling delay.
    Remake();
}

void PhotoTemplatePanel::SetCounts(int sequinCount, int colorCount) {
    sequins = std::clamp(sequinCount, PhotoPicture::kLeastSequins, PhotoPicture::kMostSequins);
    colors = std::clamp(colorCount, PhotoPicture::kLeastColors, PhotoPicture::kMostColors);
    if (Text* text = sequinText.Get()) text->text = std::to_string(sequins);
    if (Text* text = colorText.Get()) text->text = std::to_string(colors);
    // Each call restarts the wait: changes at 1.0 s and 1.1 s lead to one remake, on the first
    // update from 1.35 s on.
    dirty_ = true;
    changedAt_ = world().time().time();
}

void PhotoTemplatePanel::Update() {
    if (!dirty_ || world().time().time() - changedAt_ < kSettleSeconds) return;
    Remake();
}

void PhotoTemplatePanel::Remake() {
    // Cleared before the work, so a photo that fails is not tried again on every update.
    dirty_ = false;
    if (photo_.empty()) return;
    std::string error;
    document_ = PhotoPicture::MakeDocument(photo_, sequins, colors, &error);
    if (!document_) {
        Toast("ID_PHOTO_UNREADABLE", error);
        return;
    }
    if (RawImage* shown = preview.Get())
        shown->texture = Texture::FromImage(Preview(*document_, kPreviewSide), "photo-preview");
}

bool PhotoTemplatePanel::OnClickMake() {
    // A click within the settling delay would otherwise save a template with the previous counts.
    if (dirty_) Remake();
    if (!document_) return false;
    // The stored count moves on only after the file is written, so a failed save uses the same
    // number again. With a count of 2 the template is "Photo3".
    const int number = PlayerPrefs::GetInt("PlayerPhotoTemplateCount") + 1;
    ItemData item;
    item.picName = "Photo" + std::to_string(number);
    const std::string text = document_->Write(true);
    std::string error;
    if (dataFolder.empty() ||
        !Files::WriteAtomic(dataFolder / (item.picName + ".txt"), text, &error)) {
        Toast("ID_SAVE_FAILED", error);
        return false;
    }
    PlayerPrefs::SetInt("PlayerPhotoTemplateCount", number);
    PlayerPrefs::Save();
    OnClickCancel();
    bool open = false;
    // A registered MenuPainting takes precedence, and GamingUI is not tried if it declines. When
    // nothing opens, the menu stays visible and the saved file remains.
    if (MenuPainting* painting = world().Provided<MenuPainting>()) {
        open = painting->OpenTemplate(item, text);
    } else if (GamingUI* screen = GamingUI::Instance()) {
        screen->curItemData = item;
        screen->Show(text, item.picName);
        open = true;
    }
    if (open)
        if (MenuUI* menu = MenuUI::Instance()) menu->Hide();
    return open;
}

void PhotoTemplatePanel::OnClickCancel() {
    if (GameObject* shown = popUp.Get()) shown->SetActive(false);
    // Dropping the photo also disarms a pending remake, which returns early on an empty one.
    photo_ = {};
}

// Points a cloned panel at its own widgets; a new Ref field needs a line here too.
void PhotoTemplatePanel::RemapReferences(const CloneMap& map) {
    map.Remap(popUp);
    map.Remap(preview);
    map.Remap(sequinSlider);
    map.Remap(colorSlider);
    map.Remap(sequinText);
    map.Remap(colorText);
}

}  // namespace sparvo
