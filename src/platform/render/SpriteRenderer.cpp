/*
 * Turns a sprite, its transform and its material into textured quads for a render pass. Draw gets
 * the corner pixels from PlacedPixels, which reprojects them only when the transform, the sprite's
 * rectangle or the projection has changed, then adds the sprite, an optional gloss and an optional
 * number, in that order. Enabling asks the transform to flag changes and disabling ends that, so a
 * renderer without the watch reprojects at each draw. Material readings, fitted numbers and
 * contrast inks sit in static caches shared by all sprite renderers, without locks.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/render/Contrast.h"
#include "platform/render/RenderPass.h"
#include "platform/render/RendererPool.h"
#include "platform/render/TextCache.h"

namespace sparvo {

bool SpriteRenderer::RectOf(const Sprite* sprite, LocalRect& rect) {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return false;
    const Vector2 size = sprite->worldSize();
    // The pivot is the local origin: a 200 by 100 pixel sprite at 100 pixels per unit with a
    // centred pivot spans -1 to 1 across and -0.5 to 0.5 up.
    rect.left = -sprite->pivot.x * size.x;
    rect.bottom = -sprite->pivot.y * size.y;
    rect.right = rect.left + size.x;
    rect.top = rect.bottom + size.y;
    return true;
}

void SpriteRenderer::CornersThrough(const LocalRect& rect, Vector3 (&corners)[4]) const {
    const Matrix4x4& m = transform().localToWorldMatrix();
    corners[0] = RenderPass::Through(m, {rect.left, rect.bottom, 0});
    corners[1] = RenderPass::Through(m, {rect.right, rect.bottom, 0});
    corners[2] = RenderPass::Through(m, {rect.right, rect.top, 0});
    corners[3] = RenderPass::Through(m, {rect.left, rect.top, 0});
}

bool SpriteRenderer::WorldCorners(Vector3 (&corners)[4]) const {
    LocalRect rect;
    if (!RectOf(sprite.get(), rect)) return false;
    CornersThrough(rect, corners);
    return true;
}

const Vector2* SpriteRenderer::PlacedPixels(const RenderPass& pass) {
    LocalRect rect;
    if (!RectOf(sprite.get(), rect)) return nullptr;
    // The rectangle is compared on each call because the sprite's fields or the pointer may change
    // without the transform noticing. Projection 0 marks the kept pixels as void.
    if (marks_.stale || !(placed_.rect == rect)) {
        placed_.rect = rect;
        marks_.stale = false;
        placed_.projection = 0;
    }
    if (!marks_.watching || placed_.projection != pass.projection()) {
        // Reading the placement clears the transform's change, so `stale` is set by the next.
        Vector3 corners[4];
        CornersThrough(rect, corners);
        marks_.projected = pass.ProjectQuad(corners, placed_.pixels);
        // Without a watch nothing would report a move, so the pixels are not marked as kept.
        placed_.projection = marks_.watching ? pass.projection() : 0;
        ++marks_.placements;
    }
    // A failed projection is remembered too, so a still sprite behind the camera is not projected
    // again at each draw.
    return marks_.projected ? placed_.pixels : nullptr;
}

SpriteRenderer::DrawnLook SpriteRenderer::Look() const {
    const Material* mat = sharedMaterial().get();
    // Take the look after the draw it describes: Draw may raise the placement count, and
    // DrawsAsWhen would then see a difference.
    return {sprite, mat, mat ? mat->version() : 0, color, marks_.placements, flipX, flipY};
}

namespace {

// Never destroyed: renderers of a world that outlives main go back to it after main.
RendererPool& Pool() {
    static auto* pool = new RendererPool(sizeof(SpriteRenderer));
    return *pool;
}

}  // namespace

void* SpriteRenderer::operator new(size_t bytes) {
    return Pool().Allocate(bytes);
}

void SpriteRenderer::operator delete(void* memory, size_t bytes) {
    // The size tells the pool whether the memory is one of its slots or came from the heap as a
    // larger, derived object.
    Pool().Free(memory, bytes);
}

void SpriteRenderer::OnEnable() {
    Renderer::OnEnable();
    // Moves made while disabled were not flagged, so the first draw must project afresh.
    placed_.projection = 0;
    // The transform gets the address of this object's own mark, which is why OnDisable has to
    // withdraw it.
    marks_.watching = transform().WatchPlacement(&marks_.stale);
}

void SpriteRenderer::OnDisable() {
    if (marks_.watching) transform().StopWatchingPlacement(&marks_.stale);
    marks_.watching = false;
    placed_.projection = 0;
    Renderer::OnDisable();
}

namespace {

bool FitsNumber(const InkBox& ink, float maxHeight, float diameter) {
    // Ink centred in the circle reaches farthest at its corners, so its diagonal must fit: 30 by
    // 40 needs a diameter of at least 50. Empty ink never fits, which also ends the growing loop
    // in FitNumberAnew when a size yields nothing.
    return ink.height > 0 && static_cast<float>(ink.height) <= maxHeight &&
           std::hypot(static_cast<float>(ink.width), static_cast<float>(ink.height)) <= diameter;
}

// The number drawn at the largest pixel size whose digits are at most maxHeight tall and whose
// ink fits a circle of the given diameter.
InkedText FitNumberAnew(const std::string& number, float maxHeight, float diameter) {
    constexpr int kProbeSize = 64;
    TextCache& texts = TextCache::Shared();
    const InkBox probe = texts.RenderInked(number, kProbeSize).ink;
    if (probe.height <= 0) return {};
    // The tighter limit wins. Probe ink of 36 by 48 (diagonal 60) with a height limit of 24 and a
    // diameter of 45 gives min(0.5, 0.75), so the search starts at size 32.
    const float fit = std::min(
        maxHeight / static_cast<float>(probe.height),
        diameter / std::hypot(static_cast<float>(probe.width), static_cast<float>(probe.height)));
    int size = std::max(1, static_cast<int>(static_cast<float>(kProbeSize) * fit));
    // Glyphs are fitted to the pixel grid, so a size's ink is only near the probe's in scale.
    while (FitsNumber(texts.RenderInked(number, size + 1).ink, maxHeight, diameter)) ++size;
    InkedText text = texts.RenderInked(number, size);
    // Runs only when the estimate itself was too large, as each growing step has been checked. It
    // stops at size 1 even if that does not fit.
    while (size > 1 && !FitsNumber(text.ink, maxHeight, diameter))
        text = texts.RenderInked(number, --size);
    return text;
}

// The same, remembered: a board's dots are all shown at one size, so thousands ask alike, most
// often just as the one before.
InkedText FitNumber(const std::string& number, float maxHeight, float diameter) {
    using Key = std::tuple<std::string, float, float>;
    static std::map<Key, InkedText> fitted;
    static Key lastKey;
    static InkedText last;
    // The texture test keeps the initial empty key, or a number that gave no picture, from passing
    // as a remembered result.
    if (std::get<1>(lastKey) == maxHeight && std::get<2>(lastKey) == diameter &&
        std::get<0>(lastKey) == number && last.texture)
        return last;
    Key key{number, maxHeight, diameter};
    auto it = fitted.find(key);
    if (it == fitted.end()) {
        // The whole map is dropped when full, which bounds the memory held while a zoom asks for
        // ever new sizes. The copy in `last` survives this.
        if (fitted.size() >= 256) fitted.clear();
        it = fitted.emplace(key, FitNumberAnew(number, maxHeight, diameter)).first;
    }
    lastKey = std::move(key);
    last = it->second;
    return last;
}

// The sprite's color where the number goes: its tint over the middle of its picture.
Color ColorUnderNumber(const Sprite& sprite, Color tint) {
    // Draw has already returned for a sprite without a texture, so none is checked for here.
    const Bitmap& image = sprite.texture->pixels();
    const int x = static_cast<int>(sprite.x + sprite.width / 2);
    const int y = static_cast<int>(sprite.y + sprite.height / 2);
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return tint;
    const size_t i = image.PixelIndex(x, y);
    const auto channel = [&](size_t c) { return static_cast<float>(image.rgba[i + c]) / 255; };
    return tint * Color(channel(0), channel(1), channel(2), 1);
}

// The ink that reads on a color, remembered for the color asked last: a board's lit dots share it.
Color InkOn(Color under) {
    static Color lastUnder = Color::Clear();
    // Computed from the starting color, so that a first question about that very color is answered
    // rightly.
    static Color lastInk = ContrastInk(lastUnder);
    if (!(under == lastUnder)) {
        lastUnder = under;
        lastInk = ContrastInk(under);
    }
    return lastInk;
}

// What drawing reads of a material, worked out once for each version of it.
struct MaterialLook {
    const Material* material = nullptr;
    uint64_t version = 0;
    BlendMode blend = BlendMode::Alpha;
    TexturePtr gloss;
    bool numbered = false;
    std::string number;
    float numberScale = 0, numberFit = 0, numberMinPixels = 0;
    std::optional<Color> numberColor;
};

void WorkOut(const Material& mat, MaterialLook& look) {
    look.material = &mat;
    look.version = mat.version();
    look.blend = mat.shading() == Shading::Additive ? BlendMode::Additive : BlendMode::Alpha;
    look.gloss = mat.GetTexture("_Gloss");
    look.numbered = mat.shading() == Shading::Number;
    look.number = std::to_string(mat.GetInt("_Number"));
    look.numberScale = mat.GetFloat("_NumberScale", 0.45f);
    look.numberFit = mat.GetFloat("_NumberFit", 0.9f);
    look.numberMinPixels = mat.GetFloat("_NumberMinPixels", 9);
    // Entries are reused when a material's version changes, so a color it no longer has must be
    // cleared.
    look.numberColor.reset();
    if (mat.HasProperty("_NumberColor")) look.numberColor = mat.GetColor("_NumberColor");
}

// Renderers share a few materials: their looks are kept by material, the one asked last first.
const MaterialLook& LookOf(const Material& mat) {
    static std::vector<MaterialLook> looks;
    static size_t last = 0;
    // An index is kept, not a pointer, because growing the vector moves its entries; the bounds
    // test covers a list just cleared.
    if (last < looks.size() && looks[last].material == &mat && looks[last].version == mat.version())
        return looks[last];
    auto known = std::find_if(looks.begin(), looks.end(),
                              [&](const MaterialLook& look) { return look.material == &mat; });
    if (known == looks.end()) {
        if (looks.size() >= 64) looks.clear();
        known = looks.emplace(looks.end());
    }
    // A new entry has no material yet, so it is worked out even when the material's version is 0.
    // The reference returned holds until a later call adds or clears entries.
    if (known->version != mat.version() || known->material != &mat) WorkOut(mat, *known);
    last = static_cast<size_t>(known - looks.begin());
    return *known;
}

void AddNumber(RenderPass& pass, const MaterialLook& look, const Sprite& sprite, Color color,
               const Vector2 (&pixels)[4]) {
    // Measured along the projected sides, so a rotated sprite gets its own width and height, not
    // those of its bounding box.
    const float width = (pixels[1] - pixels[0]).Magnitude();
    const float height = (pixels[3] - pixels[0]).Magnitude();
    const Vector2 centre = (pixels[0] + pixels[2]) * 0.5f;
    // With the default scale of 0.45 a sprite 40 pixels tall allows digits of 18; one 18 pixels
    // tall would allow 8.1, under the default minimum of 9, and gets no number.
    const float maxHeight = look.numberScale * height;
    if (maxHeight < look.numberMinPixels) return;  // a blur, not a number
    const float diameter = look.numberFit * std::min(width, height);
    const Color ink =
        (look.numberColor ? *look.numberColor : InkOn(ColorUnderNumber(sprite, color)))
            .WithAlpha(color.a);
    const InkedText text = FitNumber(look.number, maxHeight, diameter);
    SDL_Texture* device = text.texture ? pass.DeviceTexture(text.texture) : nullptr;
    if (!device) return;
    // The middle of the ink within its picture, not of the picture itself: ink from x 3 and 10
    // wide has its middle at 8. Subtracting it centres the visible digits whatever blank margin
    // the font leaves.
    const Vector2 inkCentre{
        static_cast<float>(text.ink.x) + static_cast<float>(text.ink.width) / 2,
        static_cast<float>(text.ink.y) + static_cast<float>(text.ink.height) / 2};
    pass.AddOverlayPixelQuad(
        device, BlendMode::Alpha, centre - inkCentre,
        {static_cast<float>(text.texture->width()), static_cast<float>(text.texture->height())},
        ink);
}

}  // namespace

void SpriteRenderer::Draw(RenderPass& pass) {
    if (!color.a) return;
    const Vector2* placed = PlacedPixels(pass);
    if (!placed) return;
    SDL_Texture* texture = sprite->texture ? pass.DeviceTexture(sprite->texture) : nullptr;
    if (!texture) return;
    Vector2 pixels[4];
    std::copy(placed, placed + 4, pixels);
    const float tw = static_cast<float>(sprite->texture->width());
    const float th = static_cast<float>(sprite->texture->height());
    // Texture shares of the sprite's rectangle: x 64 and width 32 in a texture 128 wide give 0.5
    // to 0.75. Flips swap these ends and leave the corners alone, so kept placements stay good.
    float u0 = sprite->x / tw, u1 = (sprite->x + sprite->width) / tw;
    float v0 = sprite->y / th, v1 = (sprite->y + sprite->height) / th;  // v0 is the top
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // In the order of the corners, from the bottom left, hence v1 before v0.
    const Vector2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    const Material* mat = sharedMaterial().get();
    const MaterialLook* look = mat ? &LookOf(*mat) : nullptr;
    pass.list().AddQuad(texture, look ? look->blend : BlendMode::Alpha, pixels, uvs, color);
    if (!look) return;

    // A highlight that keeps its own color over the tinted sprite, as light on a shiny surface.
    if (look->gloss) {
        if (SDL_Texture* gloss = pass.DeviceTexture(look->gloss)) {
            // The gloss is laid whole over the sprite and ignores the flips, so its light stays on
            // the same side.
            constexpr Vector2 kGlossUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            pass.AddOverlayQuad(gloss, BlendMode::Alpha, pixels, kGlossUvs,
                                Color::White().WithAlpha(color.a));
        }
    }

    if (look->numbered) AddNumber(pass, *look, *sprite, color, pixels);
}

}  // namespace sparvo
