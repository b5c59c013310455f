/*
 * Renders UTF-8 text into white textures with SDL_ttf and keeps both the pictures and the opened
 * fonts. A request goes through Draw, which looks in the cache, has FontFor choose one font for
 * the whole text, breaks lines, rasterizes, measures the ink and stores the result. Fonts are
 * opened on demand for each face and size, and failures are remembered so that they are logged
 * once and not tried again until the fonts are replaced or cleared. The maps are shared by all
 * these steps without locks.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/render/LineBreaks.h"

namespace sparvo {

namespace {

// How wide a piece of text is in `font`, in pixels.
LineBreaks::Measure WidthIn(TTF_Font* font) {
    return [font](std::string_view piece) {
        int width = 0;
        // The copy supplies the ending null that a string_view lacks. The measure holds the bare
        // font pointer, so it must not outlive Clear.
        TTF_SizeUTF8(font, std::string(piece).c_str(), &width, nullptr);
        return width;
    };
}

constexpr size_t kMaxCachedTexts = 512;
constexpr const char* kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr const char* kWenQuanYi = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The next code point of `utf8` from `at` on, moving `at` past it; nullopt for a byte that does
// not start a well-formed sequence.
std::optional<uint32_t> NextCodePoint(const std::string& utf8, size_t& at) {
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // Rejects a stray continuation byte, a lead beyond the Unicode range and a sequence cut off by
    // the end of the text, before any byte past the end is read.
    if (extra < 0 || lead > 0xF4 || at + static_cast<size_t>(extra) > utf8.size())
        return std::nullopt;
    // The mask keeps the lead's payload bits, five for a two-byte sequence. For C3 A9 that is 3,
    // and 3 * 64 + 0x29 gives 0xE9.
    uint32_t code = lead & (0x3Fu >> extra);
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(utf8[at++]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3Fu);
    }
    return code;
}

// True when `font` has a glyph for every character of `utf8` (line breaks and tabs need none).
bool HasAll(TTF_Font* font, const std::string& utf8) {
    for (size_t at = 0; at < utf8.size();) {
        const std::optional<uint32_t> code = NextCodePoint(utf8, at);
        // Malformed text counts as not covered, so FontFor tries the other face first.
        if (!code) return false;
        if (*code < 0x20) continue;
        if (!TTF_GlyphIsProvided32(font, *code)) return false;
    }
    return true;
}

// The rows and columns whose pixels are more than a quarter opaque.
InkBox InkOf(const Bitmap& image) {
    // Starts inside out, so the first inked pixel sets all four edges and `right` stays -1 when
    // there is none.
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
    // Both edges are inclusive, hence the 1: columns 3 to 12 make a width of 10.
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

TextCache& TextCache::Shared() {
    static TextCache cache;
    return cache;
}

TextCache::TextCache() : files_(InstalledFonts()) {}

TextCache::~TextCache() {
    Clear();
}

void TextCache::Clear() {
    // Fonts are closed before their map is emptied, and font or text pointers taken earlier are
    // void from here on. Textures live on while others share them.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    unopened_.clear();
    cache_.clear();
    recent_.clear();
}

FontFiles TextCache::InstalledFonts() {
    // A font named by the environment serves alone: the Latin path stays empty, so all text falls
    // to the other face.
    if (const char* font = std::getenv("SPARVO_FONT"); font && *font) return {{}, font};
    FontFiles files;
    if (std::filesystem::exists(kNotoSans)) files.latin = kNotoSans;
    for (const char* candidate : {kWenQuanYi, kDejaVuSans}) {
        if (std::filesystem::exists(candidate)) {
            files.cjk = candidate;
            break;
        }
    }
    return files;
}

std::string TextCache::FontPath() {
    return InstalledFonts().cjk;
}

void TextCache::UseFonts(FontFiles files) {
    // Without this, sizes already opened and pictures already drawn would still come from the old
    // files.
    Clear();
    files_ = std::move(files);
    // Lets a cache that had given up try again with the new files.
    failed_ = false;
}

bool TextCache::Started() {
    // The flag is also set by FontFor when no font is found; either way no further font is opened
    // until UseFonts resets it.
    if (failed_) return false;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("the text library cannot start: ", TTF_GetError());
        failed_ = true;
    }
    return !failed_;
}

TTF_Font* TextCache::FontOfSize(Face face, int pixelSize) {
    const std::pair key{face, pixelSize};
    // Looked up before Started, so fonts already open keep serving after a failure.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (unopened_.contains(key) || !Started()) return nullptr;
    const std::string& path = PathOf(face);
    // Index 0 takes the first face of a collection file such as a .ttc.
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
    if (!font) {
        // An empty path is remembered as well, but without an error, since a missing face is a
        // normal setup.
        unopened_.insert(key);
        if (!path.empty()) Log::Error("the font ", path, " cannot be opened: ", TTF_GetError());
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

std::pair<TTF_Font*, TextCache::Face> TextCache::FontFor(const std::string& utf8, int pixelSize) {
    // One font draws the whole text, so a single character missing from the Latin face sends all
    // of it to the other. The Latin face comes back below as a last resort, even with glyphs
    // missing.
    if (TTF_Font* latin = FontOfSize(Face::Latin, pixelSize); latin && HasAll(latin, utf8))
        return {latin, Face::Latin};
    if (TTF_Font* cjk = FontOfSize(Face::Cjk, pixelSize)) return {cjk, Face::Cjk};
    if (TTF_Font* latin = FontOfSize(Face::Latin, pixelSize)) return {latin, Face::Latin};
    if (!failed_) {
        Log::Error("no font for texts (none of the known fonts is installed)");
        failed_ = true;
    }
    return {nullptr, Face::Cjk};
}

std::string TextCache::FontFileFor(const std::string& utf8, int pixelSize) {
    const auto [font, face] = FontFor(utf8, pixelSize);
    return font ? PathOf(face) : std::string();
}

int TextCache::LineHeight(int pixelSize) {
    int height = 0;
    // The taller of the two faces decides, so line spacing does not depend on which font a text
    // ends up with.
    for (Face face : {Face::Latin, Face::Cjk})
        if (TTF_Font* font = FontOfSize(face, pixelSize))
            height = std::max(height, TTF_FontLineSkip(font));
    return height > 0 ? height : pixelSize;
}

bool TextCache::Measure(const std::string& utf8, int pixelSize, int* width, int* height) {
    TTF_Font* font = FontFor(utf8, pixelSize).first;
    return font && TTF_SizeUTF8(font, utf8.c_str(), width, height) == 0;
}

TexturePtr TextCache::Render(const std::string& utf8, int pixelSize, int wrapWidth,
                             TextAlign align) {
    const InkedText* text = Draw(utf8, pixelSize, wrapWidth, align);
    return text ? text->texture : nullptr;
}

InkedText TextCache::RenderInked(const std::string& utf8, int pixelSize) {
    const InkedText* text = Draw(utf8, pixelSize, 0, TextAlign::Left);
    // Returned by value, because the cached entry may be evicted by a later text.
    return text ? *text : InkedText{};
}

const InkedText* TextCache::Draw(const std::string& utf8, int pixelSize, int wrapWidth,
                                 TextAlign align) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    // All that shapes the picture is in the key, alignment included. The pointer returned lasts
    // until its entry is evicted or cleared.
    const Key key{utf8, pixelSize, wrapWidth, static_cast<int>(align)};
    if (auto it = cache_.find(key); it != cache_.end()) return &it->second;
    TTF_Font* font = FontFor(utf8, pixelSize).first;
    if (!font) return nullptr;
    // Alignment is a state of the shared font, so it is set for each new picture or the last
    // text's would remain.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
    // Chinese text comes broken into its lines, which SDL_ttf then only stacks: left to wrap them
    // again it would measure a line with its line break and break it once more.
    const bool chinese = wrapWidth > 0 && LineBreaks::NeedsChineseRules(utf8);
    const std::string lines = chinese ? LineBreaks::Wrap(utf8, wrapWidth, WidthIn(font)) : utf8;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), SDL_Color{255, 255, 255, 255},
                                       chinese ? 0 : static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!surface) return nullptr;
    // On a little-endian machine this format lies in memory as R, G, B, A, the byte order that
    // Bitmap is read in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    Bitmap image{rgba->w, rgba->h,
                 std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
    // Copied row by row, since a surface's pitch may be longer than its visible pixels.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            image.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    // Measured before the image is moved into the texture.
    const InkBox ink = InkOf(image);
    TexturePtr texture = Texture::FromImage(std::move(image), utf8);
    if (cache_.size() >= kMaxCachedTexts) {
        // A cache hit does not reorder `recent_`, so the text drawn first goes first, however
        // often it is used. Both containers must change together, or this would erase the wrong
        // entry.
        cache_.erase(recent_.front());
        recent_.pop_front();
    }
    recent_.push_back(key);
    return &(cache_[key] = InkedText{std::move(texture), ink});
}

}  // namespace sparvo
