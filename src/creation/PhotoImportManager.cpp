/*
 * Puts a picture chosen by the player behind the creation board and keeps a copy on disk. A pick
 * goes from the gallery's answer through decoding to SetQuad, which scales the sprite until it
 * covers the view, and then to CaptureScreenShot, which renders that quad alone into a PNG. The
 * capture refuses a quad that is not shown, so the fit has to come first.
 */
#include "creation/PhotoImportManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "creation/CreationAnalytics.h"
#include "creation/CreationFiles.h"
#include "creation/CreationUI.h"
#include "platform/codec/Png.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/host/Host.h"
#include "platform/host/HostBridge.h"
#include "platform/host/PhotoGallery.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/Files.h"
#include "presentation/Texts.h"

namespace sparvo {

// The result keeps x / y equal to the photo's aspect. On a screen of aspect 1 with height 10, a
// photo of aspect 0.5 gives 10 x 20 and spills over at top and bottom; one of aspect 2 gives 20 x
// 10 and spills over at the sides. The floor on the aspect keeps a zero from dividing.
Vector3 PhotoImportManager::QuadScale(float screenAspect, float photoAspect, float datumHeight) {
    const float s = screenAspect;
    const float t = std::max(photoAspect, 1e-6f);
    const float h = datumHeight;
    if (s > t) return {s * h, s * h / t, 1};
    return {t * h, h, 1};
}

void PhotoImportManager::OnClickNew() {
    // The answer may come when this object is gone, so the callback holds a Ref and looks it up
    // again instead of keeping a bare pointer.
    Ref<PhotoImportManager> self(*this);
    world().Use<PhotoGallery>().PickImage(
        "Select a PNG image", [self](PhotoGallery::Answer answer) {
            PhotoImportManager* manager = self.Get();
            if (!manager) return;
            switch (answer.outcome) {
                case PhotoGallery::Outcome::Cancelled:
                    return;
                case PhotoGallery::Outcome::Unavailable:
                    manager->Toast("ID_NO_PHOTO_PICKER", "");
                    return;
                case PhotoGallery::Outcome::Picked:
                    Log::Info("Image path: ", answer.path.string());
                    manager->Loaded(answer.path);
                    return;
            }
        });
}

void PhotoImportManager::Loaded(const std::filesystem::path& path) {
    std::string error;
    std::optional<Bitmap> photo = world().Use<PhotoGallery>().Decode(path, kMaxPhotoSide, &error);
    if (!photo || photo->empty()) {
        Log::Warning("Couldn't load texture from ", path.string(), ": ", error);
        Toast("ID_PHOTO_UNREADABLE", error);
        return;
    }
    SetQuadAndSaveToLocal(*photo);
}

void PhotoImportManager::Toast(const std::string& id, const std::string& detail) {
    std::string text = world().Use<Texts>().Localize(id);
    if (!detail.empty()) text += "\n(" + detail + ")";
    // The toast callback, when set, takes the place of the host; with neither, the message is
    // dropped.
    if (toast) {
        toast(text);
    } else if (Host* host = HostBridge::Current()) {
        host->ShowToast(text);
    }
}

void PhotoImportManager::SetQuad(const Bitmap& photo) {
    SpriteRenderer* renderer = quad.Get();
    if (!renderer || photo.empty()) return;
    texture_ = Texture::FromImage(photo, "creation-photo");
    // One world unit wide; the scale gives the covered area.
    renderer->sprite = Sprite::Whole(texture_, static_cast<float>(photo.width));
    const Display& display = world().Service<Display>();
    const float screenAspect = static_cast<float>(std::max(1, display.width)) /
                               static_cast<float>(std::max(1, display.height));
    const float photoAspect = static_cast<float>(photo.width) / static_cast<float>(photo.height);
    // The photo covers at least what the main camera sees of the board plane.
    float height = datumHeight;
    // The board plane is taken to be at z = 0, so the distance is the camera's |z|. At z = -10
    // with a 60 degree field of view the visible height is 11.55, and the 2% margin makes it
    // 11.78, which wins over a datumHeight of 10.
    if (const Camera* camera = Camera::Main(world()); camera && !camera->orthographic)
        height =
            std::max(height, 2 * std::abs(camera->transform().position().z) *
                                 std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180) * 1.02f);
    const Vector3 area = QuadScale(screenAspect, photoAspect, height);
    // The sprite is 1 unit wide and 1 / photoAspect units tall, so y takes the aspect to end up
    // area.y units tall. For an area of 10 x 20 and aspect 0.5, a 1 x 2 sprite is scaled by 10
    // both ways.
    renderer->transform().SetLocalScale({area.x, area.y * photoAspect, 1});
    renderer->gameObject().SetActive(true);
    if (CreationUI* screen = creation.Get()) screen->currentItemData.hasImport = 1;
}

void PhotoImportManager::SetQuadAndSaveToLocal(const Bitmap& photo) {
    SetQuad(photo);
    CreationUI* screen = creation.Get();
    if (!screen) return;
    CaptureScreenShot(CreationFiles(screen->dataFolder).TemporaryPhoto(screen->currentItemData));
    screen->currentItemData.hasImport = 1;
    screen->hasImportImage = true;
    screen->UpdateRemainCount();
    world().Use<CreationAnalytics>().Step("canvas_bg_success");
}

void PhotoImportManager::CollapseQuad() {
    if (SpriteRenderer* renderer = quad.Get()) {
        renderer->transform().SetLocalScale({0, 0, 1});
        renderer->gameObject().SetActive(false);
    }
}

bool PhotoImportManager::QuadShown() const {
    const SpriteRenderer* renderer = quad.Get();
    // CollapseQuad leaves a scale of 0, while a fitted quad's x is the larger aspect times the
    // covered height, such as 0.5 * 10 = 5.
    return renderer && renderer->gameObject().activeSelf() &&
           renderer->transform().localScale().x >= 1;
}

bool PhotoImportManager::CaptureScreenShot(const std::filesystem::path& path) {
    const Display& display = world().Service<Display>();
    Camera* camera = Camera::Main(world());
    CreationUI* screen = creation.Get();
    if (!QuadShown() || !display.device || !camera || path.empty()) return false;
    GameObject* board = screen ? screen->sequin.Get() : nullptr;
    GameObject* background = screen ? screen->bg.Get() : nullptr;
    // Remembered before hiding, because either may already be hidden and must come back as it was.
    const bool boardShown = board && board->activeSelf();
    const bool backgroundShown = background && background->activeSelf();
    if (board) board->SetActive(false);
    if (background) background->SetActive(false);
    TexturePtr target = Texture::RenderTarget(std::max(1, display.width / 2),
                                              std::max(1, display.height / 2), "photo-capture");
    camera->targetTexture = target;
    display.device->RenderCamera(world(), *camera);
    camera->targetTexture = nullptr;
    std::optional<Bitmap> picture = display.device->ReadPixels(target);
    // Restored before encoding and writing, so a failure there cannot leave the board hidden.
    if (board) board->SetActive(boardShown);
    if (background) background->SetActive(backgroundShown);
    auto png = picture ? Png::Encode(*picture) : std::nullopt;
    std::string error;
    if (!png || !Files::WriteAtomic(path, *png, &error)) {
        Log::Error("the photo could not be kept in ", path.string(), ": ", error);
        return false;
    }
    return true;
}

void PhotoImportManager::SetDefaultTextureToQuadAndSaveToLocal(const Bitmap& photo,
                                                               const std::string& dataName) {
    SetQuad(photo);
    CreationUI* screen = creation.Get();
    if (!screen) return;
    // The photo is stored at its own size, not as a screen capture, and goes straight to the
    // formal file of dataName.
    const auto file = CreationFiles(screen->dataFolder).FormalPhotoOfName(dataName);
    auto png = Png::Encode(photo);
    if (file.empty() || !png || !Files::WriteAtomic(file, *png))
        Log::Warning("the default creation's photo was not kept");
}

void PhotoImportManager::RemapReferences(const CloneMap& map) {
    map.Remap(quad);
    map.Remap(creation);
}

}  // namespace sparvo
