// The painting screen's progress: the fraction and flags of a template, the progress picture,
// the works list, the writes on leaving, pausing and completing, and forgetting a work.
#include <cmath>

#include "board/painting/GamingUI.h"
#include "board/painting/PaintingGallery.h"
#include "board/painting/PaintingWorks.h"
#include "catalog/screens/PromptUI.h"
#include "platform/codec/Png.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

namespace sparvo {

namespace {

constexpr int kProgressPictureWidth = 512;
constexpr float kCaptureBoardWidth = 4.8f;

// The rows [top, top + height) of a picture.
Bitmap Rows(const Bitmap& image, int top, int height) {
    Bitmap out{image.width, height, {}};
    const size_t row = static_cast<size_t>(image.width) * 4;
    out.rgba.assign(image.rgba.begin() + static_cast<std::ptrdiff_t>(row * top),
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(row * (top + height)));
    return out;
}

}  // namespace

void GamingUI::RefreshItem(const ItemData& id, float process) {
    PlayerPrefs::SetFloat("Item" + id.picName + "Completion", process);
    PlayerPrefs::SetInt("ItemHasColoring" + id.picName, 1);
    if (process == 1) PlayerPrefs::SetInt("TemplateComplete" + id.picName, 1);
    if (!PlayerPrefs::Save()) TellSavingFailed();
    Feature<PaintingGallery>().RefreshItems();
}

bool GamingUI::CheckColoringHasItem(const ItemList& itemDatas) const {
    return ContainsTemplate(itemDatas, curItemData.picName);
}

std::filesystem::path GamingUI::ProgressPicturePath(const std::string& picName) const {
    return dataFolder / (picName + ".png");
}

Routine GamingUI::CaptureScreenShot(Camera*, int width, std::filesystem::path targetPath) {
    lastCaptureSaved = false;
    sparvo::Camera* camera = captureCamera.Get();
    const Display& display = world().Service<Display>();
    RenderDevice* device = display.device;
    if (!camera || !device || width <= 0) {
        Log::Error("the progress picture cannot be taken: no capture camera or renderer");
        co_return;
    }
    const float screenWidth = static_cast<float>(std::max(1, display.width));
    const float screenHeight = static_cast<float>(std::max(1, display.height));
    const float fieldOfView = camera->fieldOfView;
    const Color background = camera->backgroundColor;
    camera->orthographic = true;
    camera->orthographicSize = screenHeight * kCaptureBoardWidth / screenWidth * 0.5f;
    camera->backgroundColor = Color(0, 0, 0, 0);
    if (GameObject* back = bg.Get()) back->SetActive(false);

    const int height = static_cast<int>(static_cast<float>(width) * screenHeight / screenWidth);
    TexturePtr target = Texture::RenderTarget(width, height, "capture");
    camera->targetTexture = target;
    device->RenderCamera(world(), *camera);
    co_await EndOfFrame();

    std::optional<Bitmap> pixels = device->ReadPixels(target);
    // The square in the middle of the view.
    const int fromBottom = static_cast<int>((screenHeight * 0.5f / screenWidth - 0.5f) * static_cast<float>(width));
    const int top = height - fromBottom - width;
    if (GameObject* back = bg.Get()) back->SetActive(true);
    if (sparvo::Camera* c = captureCamera.Get()) {
        c->orthographic = false;
        c->fieldOfView = fieldOfView;
        c->backgroundColor = background;
        c->targetTexture = nullptr;
    }
    target.reset();
    if (!pixels || top < 0 || top + width > pixels->height) {
        Log::Error("the progress picture could not be read back");
        co_return;
    }
    Bitmap square = Rows(*pixels, top, width);
    RenderDevice::Unpremultiply(square);
    auto png = Png::Encode(square);
    std::string error;
    if (!png || !Files::WriteAtomic(targetPath, *png, &error)) {
        Log::Error("the progress picture ", targetPath.string(), " could not be written: ", error);
        TellSavingFailed();
        co_return;
    }
    lastCaptureSaved = true;
    co_await WaitSeconds(0.7);
}

bool GamingUI::WorksListHolds() const {
    const ItemList* works = Feature<PaintingWorks>().ColoringItems();
    return works && CheckColoringHasItem(*works);
}

void GamingUI::UpdateWorksList() {
    if (WorksListHolds()) {
        Feature<PaintingWorks>().RefreshWorkGallery();
    } else {
        Feature<PaintingWorks>().AddWorkData(curItemData);
    }
}

Routine GamingUI::SaveProgressOnLeaving() {
    co_await CaptureScreenShot(nullptr, kProgressPictureWidth,
                               ProgressPicturePath(curItemData.picName));
    if (!lastCaptureSaved) co_return;  // the fraction and the works list wait for a picture
    RefreshItem(curItemData,
                static_cast<float>(paintedCount()) / static_cast<float>(allPaintCount()));
    UpdateWorksList();
}

Routine GamingUI::SaveProgressOnPause() {
    co_await CaptureScreenShot(nullptr, kProgressPictureWidth,
                               ProgressPicturePath(curItemData.picName));
    if (paintedCount() > 0 && !WorksListHolds()) Feature<PaintingWorks>().AddWorkData(curItemData);
}

Routine GamingUI::SaveCompletion() {
    co_await CaptureScreenShot(nullptr, kProgressPictureWidth,
                               ProgressPicturePath(curItemData.picName));
    PlayerPrefs::SetInt("TemplateComplete" + curItemData.picName, 1);
    if (!PlayerPrefs::Save()) TellSavingFailed();
    UpdateWorksList();
    // The player goes on from the finished picture at once, with the whole fraction written.
    RefreshItem(curItemData, 1);
}

void GamingUI::ForgetWork(const ItemData& item) {
    PlayerPrefs::DeleteKey(item.picName);
    PlayerPrefs::DeleteKey("TemplateComplete" + item.picName);
    PlayerPrefs::DeleteKey("Item" + item.picName + "Completion");
    const std::filesystem::path picture = ProgressPicturePath(item.picName);
    if (Files::Exists(picture)) Files::Remove(picture);
    Feature<PaintingWorks>().ReduceWorkData(item.picName);
    RefreshItem(item, 0);
}

void GamingUI::TellSavingFailed() {
    if (savingFailedShown_) return;
    savingFailedShown_ = true;
    Log::Error("progress could not be saved");
    if (PromptUI* prompt = PromptUI::Instance())
        prompt->ShowPrompt("保存失败，请检查存储空间\nSaving failed: check the free space");
}

}  // namespace sparvo
