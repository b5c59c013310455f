#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/Bitmap.h"
#include "platform/engine/Color.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace sparvo {

class Resources;
class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// A picture the renderer can draw: pixels kept in memory and uploaded to the device when drawn.
// A render target instead lives on the device only; ReadPixels brings its pixels back.
class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static TexturePtr FromImage(Bitmap image, std::string name = {});
    // A picture of this size whose pixels are painted when they are first read or drawn.
    static TexturePtr Painted(int width, int height, std::function<Bitmap()> paint,
                              std::string name = {});
    static TexturePtr FromPng(const std::string& file);
    // A picture shipped with the program ("Gary/rose"); null when there is none.
    static TexturePtr FromResource(const Resources& resources, std::string_view name);
    static TexturePtr Solid(int width, int height, Color color);
    static TexturePtr RenderTarget(int width, int height, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    bool isRenderTarget() const { return renderTarget_; }
    const Bitmap& pixels() const {
        if (paint_) PaintNow();
        return image_;
    }
    // Replaces the pixels; uploaded before the next draw.
    void SetPixels(Bitmap image);
    // Counts the replacements of the pixels.
    uint64_t pixelsVersion() const { return pixelsVersion_; }
    // Linear filtering (default) or nearest.
    void SetSmooth(bool smooth) { smooth_ = smooth; }

    // The device texture for this renderer, made or refreshed as needed; null if it cannot be.
    SDL_Texture* DeviceTexture(SDL_Renderer* renderer);
    // Drops the device copy (the renderer is going away).
    void ReleaseDevice();

private:
    Texture() = default;
    void PaintNow() const;

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    mutable Bitmap image_;
    mutable std::function<Bitmap()> paint_;  // while the pixels are not painted yet
    bool renderTarget_ = false;
    bool smooth_ = true;
    bool dirty_ = true;
    SDL_Texture* device_ = nullptr;
    SDL_Renderer* deviceOwner_ = nullptr;
    uint64_t ownerSerial_ = 0;  // of the renderer that made device_
    uint64_t pixelsVersion_ = 0;
};

}  // namespace sparvo
