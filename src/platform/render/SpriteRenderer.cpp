#include "platform/render/SpriteRenderer.h"

#include <string>

#include "platform/engine/Transform.h"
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

    if (mat && mat->shading() == Shading::Number) {
        const int number = mat->GetInt("_Number");
        const Color ink = mat->GetColor("_NumberColor", Color::Black()).WithAlpha(color.a);
        const float scale = mat->GetFloat("_NumberScale", 0.45f);
        const Vector3 center = (corners[0] + corners[2]) * 0.5f;
        const Vector3 right = (corners[1] - corners[0]) * 0.5f;
        const Vector3 up = (corners[3] - corners[0]) * 0.5f;
        pass.AddOverlay([&pass, number, ink, scale, center, right, up] {
            TexturePtr text = TextCache::Shared().Render(std::to_string(number), 48);
            SDL_Texture* device = text ? text->DeviceTexture(pass.device()) : nullptr;
            if (!device) return;
            // The number's height is a share of the sprite's; its width follows the text.
            const float aspect =
                static_cast<float>(text->width()) / static_cast<float>(text->height());
            const Vector3 halfUp = up * scale;
            const Vector3 halfRight = right.Normalized() * (halfUp.Magnitude() * aspect);
            const Vector3 quad[4] = {center - halfRight - halfUp, center + halfRight - halfUp,
                                     center + halfRight + halfUp, center - halfRight + halfUp};
            const Vector2 textUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            pass.AddWorldQuad(device, BlendMode::Alpha, quad, textUvs, ink);
        });
    }
}

}  // namespace sparvo
