#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/engine/Log.h"

namespace sparvo {

namespace {

constexpr size_t kMaxCachedTexts = 512;

// The rows and columns whose pixels are more than a quarter opaque.
InkBox InkOf(const Bitmap& image) {
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.rgba[image.PixelIndex(x, y) + 3] < 64) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

TextCache& TextCache::Shared() {
    static TextCache cache;
    return cache;
}

TextCache::~TextCache() {
    Clear();
}

void TextCache::Clear() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    cache_.clear();
    recent_.clear();
}

std::string TextCache::FontPath() {
    if (const char* font = std::getenv("SPARVO_FONT"); font && *font) return font;
    for (const char* candidate : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        if (std::filesystem::exists(candidate)) return candidate;
    }
    return {};
}

TTF_Font* TextCache::FontOfSize(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    if (failed_) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("the text library cannot start: ", TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    const std::string path = FontPath();
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
    if (!font) {
        Log::Error("no font for texts (",
                   path.empty() ? "none of the known fonts is installed" : TTF_GetError(), ")");
        failed_ = true;
        return nullptr;
    }
    fonts_[pixelSize] = font;
    return font;
}

int TextCache::LineHeight(int pixelSize) {
    TTF_Font* font = FontOfSize(pixelSize);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

bool TextCache::Measure(const std::string& utf8, int pixelSize, int* width, int* height) {
    TTF_Font* font = FontOfSize(pixelSize);
    return font && TTF_SizeUTF8(font, utf8.c_str(), width, height) == 0;
}

TexturePtr TextCache::Render(const std::string& utf8, int pixelSize, int wrapWidth,
                             TextAlign align) {
    const InkedText* text = Draw(utf8, pixelSize, wrapWidth, align);
    return text ? text->texture : nullptr;
}

InkedText TextCache::RenderInked(const std::string& utf8, int pixelSize) {
    const InkedText* text = Draw(utf8, pixelSize, 0, TextAlign::Left);
    return text ? *text : InkedText{};
}

const InkedText* TextCache::Draw(const std::string& utf8, int pixelSize, int wrapWidth,
                                 TextAlign align) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    const Key key{utf8, pixelSize, wrapWidth, static_cast<int>(align)};
    if (auto it = cache_.find(key); it != cache_.end()) return &it->second;
    TTF_Font* font = FontOfSize(pixelSize);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    Bitmap image{rgba->w, rgba->h,
                 std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            image.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    const InkBox ink = InkOf(image);
    TexturePtr texture = Texture::FromImage(std::move(image), utf8);
    if (cache_.size() >= kMaxCachedTexts) {
        cache_.erase(recent_.front());
        recent_.pop_front();
    }
    recent_.push_back(key);
    return &(cache_[key] = InkedText{std::move(texture), ink});
}

}  // namespace sparvo
