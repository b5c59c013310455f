#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace sparvo {

// Draws a sprite on its object's transform, tinted by `color`.
class SpriteRenderer : public Behaviour<SpriteRenderer, Renderer> {
public:
    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void Draw(RenderPass& pass) override;
    // The world-space corners of the sprite (bottom left, bottom right, top right, top left).
    bool WorldCorners(Vector3 (&corners)[4]) const;
};

}  // namespace sparvo
