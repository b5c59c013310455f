#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace sparvo {

// Draws a sprite on its object's transform, tinted by `color`. With a Number material it writes
// the material's "_Number" on the sprite's centre, rasterized at the size it is shown: digits
// "_NumberScale" of the sprite's height tall at most, their ink inside a centred circle of
// "_NumberFit" of its size, none while they would be under "_NumberMinPixels" tall, in
// "_NumberColor" or else black or white, whichever contrasts more with the sprite.
class SpriteRenderer : public Behaviour<SpriteRenderer, Renderer> {
public:
    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void Draw(RenderPass& pass) override;
    bool DrawsNothing() const override { return !color.a; }
    // The world-space corners of the sprite (bottom left, bottom right, top right, top left).
    bool WorldCorners(Vector3 (&corners)[4]) const;
};

}  // namespace sparvo
