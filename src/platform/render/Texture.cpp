/*
 * Keeps a picture's pixels in memory and copies them to an SDL texture only when a renderer asks
 * for it. Makers fill the pixels at once or leave a painter that runs on first need; SetPixels
 * marks them dirty, and DeviceTexture makes the device copy and uploads what is dirty. The copy
 * belongs to one renderer at a time, known by its pointer and its serial together. A render target
 * skips painting and uploading, since its pixels are made on the device.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/codec/Png.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/Files.h"
#include "platform/storage/Resources.h"

namespace sparvo {

Texture::~Texture() {
    ReleaseDevice();
}

TexturePtr Texture::FromImage(Bitmap image, std::string name) {
    if (image.empty()) return nullptr;
    TexturePtr t(new Texture());
    t->name_ = std::move(name);
    t->width_ = image.width;
    t->height_ = image.height;
    t->image_ = std::move(image);
    return t;
}

TexturePtr Texture::Painted(int width, int height, std::function<Bitmap()> paint,
                            std::string name) {
    if (width <= 0 || height <= 0 || !paint) return nullptr;
    TexturePtr t(new Texture());
    t->name_ = std::move(name);
    t->width_ = width;
    t->height_ = height;
    t->paint_ = std::move(paint);
    return t;
}

// Takes the painter out of paint_ before calling it, so it runs once even if it reads this
// texture's pixels itself, and what it captured is freed on return.
void Texture::PaintNow() const {
    const std::function<Bitmap()> paint = std::exchange(paint_, nullptr);
    Bitmap image = paint();
    if (image.width == width_ && image.height == height_) {
        image_ = std::move(image);
    } else {
        Log::Warning("the picture ", name_, " was painted at another size than it was made for");
        // Width and height were already given to callers, so a wrong-sized picture is replaced by
        // clear pixels of the promised size: 2x3 takes 2 * 3 * 4 = 24 zero bytes.
        image_ = Bitmap{width_, height_,
                        std::vector<uint8_t>(
                            static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0)};
    }
}

TexturePtr Texture::FromPng(const std::string& file) {
    std::string error;
    auto bytes = Files::ReadBytes(file, &error);
    auto image = bytes ? Png::Decode(*bytes, &error) : std::nullopt;
    if (!image) {
        Log::Warning("cannot load the picture ", file, ": ", error);
        return nullptr;
    }
    return FromImage(std::move(*image), file);
}

TexturePtr Texture::FromResource(const Resources& resources, std::string_view name) {
    auto image = resources.LoadPicture(name);
    return image ? FromImage(std::move(*image), std::string(name)) : nullptr;
}

TexturePtr Texture::Solid(int width, int height, Color color) {
    Bitmap image{width, height, {}};
    const auto byte = [](float v) {
        // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and values outside 0..1 end at
        // 0 or 255.
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
    };
    for (int i = 0; i < width * height; ++i) {
        image.rgba.insert(image.rgba.end(),
                          {byte(color.r), byte(color.g), byte(color.b), byte(color.a)});
    }
    return FromImage(std::move(image), "solid");
}

TexturePtr Texture::RenderTarget(int width, int height, std::string name) {
    TexturePtr t(new Texture());
    t->name_ = std::move(name);
    t->width_ = width;
    t->height_ = height;
    t->renderTarget_ = true;
    return t;
}

void Texture::SetPixels(Bitmap image) {
    if (renderTarget_ || image.empty()) return;
    paint_ = nullptr;
    // A device texture cannot change its size, so a new size drops it; the same size keeps it and
    // only uploads again.
    if (image.width != width_ || image.height != height_) ReleaseDevice();
    width_ = image.width;
    height_ = image.height;
    image_ = std::move(image);
    dirty_ = true;
    ++pixelsVersion_;
}

void Texture::ReleaseDevice() {
    // A renderer that has gone took its textures with it.
    if (device_ && RenderDevice::SerialOf(deviceOwner_) == ownerSerial_)
        SDL_DestroyTexture(device_);
    device_ = nullptr;
    deviceOwner_ = nullptr;
    dirty_ = true;
}

SDL_Texture* Texture::DeviceTexture(SDL_Renderer* renderer) {
    const uint64_t serial = RenderDevice::SerialOf(renderer);
    // A new renderer may get the address of one that has gone, so the serial is compared as well
    // as the pointer.
    if (device_ && (deviceOwner_ != renderer || ownerSerial_ != serial)) ReleaseDevice();
    if (!device_) {
        device_ = SDL_CreateTexture(
            renderer, SDL_PIXELFORMAT_ABGR8888,
            renderTarget_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!device_) {
            Log::Warning("cannot make a device texture of ", width_, "x", height_, ": ",
                         SDL_GetError());
            return nullptr;
        }
        deviceOwner_ = renderer;
        ownerSerial_ = serial;
        SDL_SetTextureBlendMode(device_, SDL_BLENDMODE_BLEND);
        dirty_ = !renderTarget_;
    }
    // SetSmooth only stores the flag, so the filter is applied here on each call.
    SDL_SetTextureScaleMode(device_, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (dirty_ && !renderTarget_) {
        if (paint_) PaintNow();
        SDL_UpdateTexture(device_, nullptr, image_.rgba.data(), width_ * 4);
        dirty_ = false;
    }
    return device_;
}

}  // namespace sparvo
