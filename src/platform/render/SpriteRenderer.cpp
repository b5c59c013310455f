#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/engine/Transform.h"
#include "platform/render/Contrast.h"
#include "platform/render/RenderPass.h"
#include "platform/render/TextCache.h"

namespace sparvo {

bool SpriteRenderer::WorldCorners(Vector3 (&corners)[4]) const {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return false;
    const Vector2 size = sprite->worldSize();
    const float left = -sprite->pivot.x * size.x;
    const float bottom = -sprite->pivot.y * size.y;
    const Matrix4x4& m = transform().localToWorldMatrix();
    corners[0] = m.MultiplyPoint3x4({left, bottom, 0});
    corners[1] = m.MultiplyPoint3x4({left + size.x, bottom, 0});
    corners[2] = m.MultiplyPoint3x4({left + size.x, bottom + size.y, 0});
    corners[3] = m.MultiplyPoint3x4({left, bottom + size.y, 0});
    return true;
}

namespace {

bool FitsNumber(const InkBox& ink, float maxHeight, float diameter) {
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
    const float fit = std::min(
        maxHeight / static_cast<float>(probe.height),
        diameter / std::hypot(static_cast<float>(probe.width), static_cast<float>(probe.height)));
    int size = std::max(1, static_cast<int>(static_cast<float>(kProbeSize) * fit));
    // Glyphs are fitted to the pixel grid, so a size's ink is only near the probe's in scale.
    while (FitsNumber(texts.RenderInked(number, size + 1).ink, maxHeight, diameter)) ++size;
    InkedText text = texts.RenderInked(number, size);
    while (size > 1 && !FitsNumber(text.ink, maxHeight, diameter))
        text = texts.RenderInked(number, --size);
    return text;
}

// The same, remembered: a board's dots are all shown at one size, so thousands ask alike.
InkedText FitNumber(const std::string& number, float maxHeight, float diameter) {
    using Key = std::tuple<std::string, float, float>;
    static std::map<Key, InkedText> fitted;
    const Key key{number, maxHeight, diameter};
    if (auto it = fitted.find(key); it != fitted.end()) return it->second;
    if (fitted.size() >= 256) fitted.clear();
    return fitted[key] = FitNumberAnew(number, maxHeight, diameter);
}

// The sprite's color where the number goes: its tint over the middle of its picture.
Color ColorUnderNumber(const Sprite& sprite, Color tint) {
    const Bitmap& image = sprite.texture->pixels();
    const int x = static_cast<int>(sprite.x + sprite.width / 2);
    const int y = static_cast<int>(sprite.y + sprite.height / 2);
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return tint;
    const size_t i = image.PixelIndex(x, y);
    const auto channel = [&](size_t c) { return static_cast<float>(image.rgba[i + c]) / 255; };
    return tint * Color(channel(0), channel(1), channel(2), 1);
}

}  // namespace

void SpriteRenderer::AddNumber(RenderPass& pass, const Material& mat,
                               const Vector3 (&corners)[4]) const {
    Vector2 pixels[4];
    for (int i = 0; i < 4; ++i)
        if (!pass.Project(corners[i], pixels[i])) return;
    const float width = (pixels[1] - pixels[0]).Magnitude();
    const float height = (pixels[3] - pixels[0]).Magnitude();
    const Vector2 centre = (pixels[0] + pixels[2]) * 0.5f;
    const float maxHeight = mat.GetFloat("_NumberScale", 0.45f) * height;
    if (maxHeight < mat.GetFloat("_NumberMinPixels", 9)) return;  // a blur, not a number
    const float diameter = mat.GetFloat("_NumberFit", 0.9f) * std::min(width, height);
    const Color ink =
        (mat.HasProperty("_NumberColor") ? mat.GetColor("_NumberColor")
                                         : ContrastInk(ColorUnderNumber(*sprite, color)))
            .WithAlpha(color.a);
    const std::string number = std::to_string(mat.GetInt("_Number"));
    pass.AddOverlay([&pass, number, maxHeight, diameter, centre, ink] {
        const InkedText text = FitNumber(number, maxHeight, diameter);
        SDL_Texture* device = text.texture ? text.texture->DeviceTexture(pass.device()) : nullptr;
        if (!device) return;
        const Vector2 inkCentre{
            static_cast<float>(text.ink.x) + static_cast<float>(text.ink.width) / 2,
            static_cast<float>(text.ink.y) + static_cast<float>(text.ink.height) / 2};
        pass.AddPixelQuad(
            device, BlendMode::Alpha, centre - inkCentre,
            {static_cast<float>(text.texture->width()), static_cast<float>(text.texture->height())},
            ink);
    });
}

void SpriteRenderer::Draw(RenderPass& pass) {
    Vector3 corners[4];
    if (!color.a || !WorldCorners(corners)) return;
    SDL_Texture* texture =
        sprite->texture ? sprite->texture->DeviceTexture(pass.device()) : nullptr;
    if (!texture) return;
    const float tw = static_cast<float>(sprite->texture->width());
    const float th = static_cast<float>(sprite->texture->height());
    float u0 = sprite->x / tw, u1 = (sprite->x + sprite->width) / tw;
    float v0 = sprite->y / th, v1 = (sprite->y + sprite->height) / th;  // v0 is the top
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Vector2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    const Material* mat = sharedMaterial().get();
    const BlendMode blend =
        mat && mat->shading() == Shading::Additive ? BlendMode::Additive : BlendMode::Alpha;
    pass.AddWorldQuad(texture, blend, corners, uvs, color);

    // A highlight that keeps its own color over the tinted sprite, as light on a shiny surface.
    if (TexturePtr gloss = mat ? mat->GetTexture("_Gloss") : nullptr) {
        const Color shine = Color::White().WithAlpha(color.a);
        const Vector3 quad[4] = {corners[0], corners[1], corners[2], corners[3]};
        pass.AddOverlay([&pass, gloss, shine, quad] {
            if (SDL_Texture* device = gloss->DeviceTexture(pass.device())) {
                const Vector2 glossUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
                pass.AddWorldQuad(device, BlendMode::Alpha, quad, glossUvs, shine);
            }
        });
    }

    if (mat && mat->shading() == Shading::Number) AddNumber(pass, *mat, corners);
}

}  // namespace sparvo
