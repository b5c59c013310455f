#pragma once

#include <memory>
#include <string>

#include "platform/engine/Vector2.h"
#include "platform/render/Texture.h"

namespace sparvo {

struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

// A rectangle of a texture, placed by its pivot and sized by pixels per unit. Borders (in pixels:
// left, bottom, right, top) mark the part that a sliced image keeps unstretched.
struct Sprite {
    TexturePtr texture;
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin at the texture's top left
    Vector2 pivot{0.5f, 0.5f};                  // 0..1 from the bottom left
    float pixelsPerUnit = 100;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    std::string name;

    static SpritePtr Whole(TexturePtr texture, float pixelsPerUnit = 100,
                           Vector2 pivot = {0.5f, 0.5f}) {
        auto s = std::make_shared<Sprite>();
        s->width = static_cast<float>(texture ? texture->width() : 0);
        s->height = static_cast<float>(texture ? texture->height() : 0);
        s->name = texture ? texture->name() : std::string();
        s->texture = std::move(texture);
        s->pixelsPerUnit = pixelsPerUnit;
        s->pivot = pivot;
        return s;
    }

    // Size in world units.
    Vector2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

}  // namespace sparvo
