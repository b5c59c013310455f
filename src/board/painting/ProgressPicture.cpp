/*
 * Photographs the board with a borrowed camera and saves the middle square as a PNG with a clear
 * ground. Render changes the camera, hides the background and draws into a target; Write reads
 * that target, puts the scene back and only then checks, crops and encodes. Write must follow a
 * Render that returned true, because it uses the device and target set there.
 */
#include "board/painting/ProgressPicture.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/codec/Png.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/Files.h"

namespace sparvo {

namespace {

constexpr float kCaptureBoardWidth = 4.8f;

// The rows [top, top + height) of a picture.
Bitmap Rows(const Bitmap& image, int top, int height) {
    Bitmap out{image.width, height, {}};
    const size_t row = static_cast<size_t>(image.width) * 4;
    out.rgba.assign(image.rgba.begin() + static_cast<std::ptrdiff_t>(row * top),
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(row * (top + height)));
    return out;
}

// Looks at the alpha bytes alone, every fourth from index 3, so a colored pixel with zero alpha
// still counts as clear.
bool Clear(const Bitmap& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 0) return false;
    return true;
}

}  // namespace

ProgressPicture::ProgressPicture(Ref<Camera> camera, Ref<GameObject> background)
    : camera_(std::move(camera)), background_(std::move(background)) {}

bool ProgressPicture::Render(World& world, int width) {
    Camera* camera = camera_.Get();
    const Display& display = world.Service<Display>();
    device_ = display.device;
    if (!camera || !device_ || width <= 0) {
        Log::Error("the progress picture cannot be taken: no capture camera or renderer");
        return false;
    }
    const float screenWidth = static_cast<float>(std::max(1, display.width));
    const float screenHeight = static_cast<float>(std::max(1, display.height));
    fieldOfView_ = camera->fieldOfView;
    backgroundColor_ = camera->backgroundColor;
    camera->orthographic = true;
    // Half the view's height, chosen so that its width is kCaptureBoardWidth on a screen of any
    // shape: 1000 by 2000 gives 4.8, a view 9.6 high and 4.8 wide.
    camera->orthographicSize = screenHeight * kCaptureBoardWidth / screenWidth * 0.5f;
    camera->backgroundColor = Color(0, 0, 0, 0);
    if (GameObject* back = background_.Get()) back->SetActive(false);

    width_ = width;
    height_ = static_cast<int>(static_cast<float>(width) * screenHeight / screenWidth);
    // A screen of 1000 by 2000 and a width of 500 give a height of 1000, 250 rows below the square
    // and top_ = 250. On a screen wider than high top_ turns negative, and Write reports NotTaken.
    const int fromBottom =
        static_cast<int>((screenHeight * 0.5f / screenWidth - 0.5f) * static_cast<float>(width));
    top_ = height_ - fromBottom - width;
    target_ = Texture::RenderTarget(width_, height_, "capture");
    camera->targetTexture = target_;
    device_->RenderCamera(world, *camera);
    return true;
}

ProgressPicture::Outcome ProgressPicture::Write(const std::filesystem::path& target) {
    std::optional<Bitmap> pixels = device_->ReadPixels(target_);
    // Comes before the checks, so the camera and background return on each outcome, and after the
    // read, since it releases the target.
    Restore();
    if (!pixels || top_ < 0 || top_ + width_ > pixels->height) {
        Log::Error("the progress picture could not be read back");
        return Outcome::NotTaken;
    }
    Bitmap square = Rows(*pixels, top_, width_);
    if (Clear(square)) {
        Log::Error("the progress picture ", target.string(), " shows no sequin: not written");
        return Outcome::NotTaken;
    }
    // Drawing over a clear ground leaves the colors multiplied by their alpha, while PNG stores
    // them unmultiplied.
    RenderDevice::Unpremultiply(square);
    auto png = Png::Encode(square);
    std::string error;
    if (!png || !Files::WriteAtomic(target, *png, &error)) {
        Log::Error("the progress picture ", target.string(), " could not be written: ", error);
        return Outcome::NotWritten;
    }
    return Outcome::Written;
}

// Leaves the camera in perspective, whatever it was before Render.
void ProgressPicture::Restore() {
    if (GameObject* back = background_.Get()) back->SetActive(true);
    if (Camera* camera = camera_.Get()) {
        camera->orthographic = false;
        camera->fieldOfView = fieldOfView_;
        camera->backgroundColor = backgroundColor_;
        camera->targetTexture = nullptr;
    }
    target_.reset();
}

}  // namespace sparvo
