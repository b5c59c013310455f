#pragma once

#include <cstddef>
#include <cstdint>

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

    // From a pool of their own: drawn in order, a board's sprites are read as they lie.
    static void* operator new(size_t bytes);
    static void operator delete(void* memory, size_t bytes);

    void OnEnable() override;
    void OnDisable() override;
    void Draw(RenderPass& pass) override;
    bool DrawsNothing() const override { return !color.a; }
    // The world-space corners of the sprite (bottom left, bottom right, top right, top left).
    bool WorldCorners(Vector3 (&corners)[4]) const;

private:
    // The sprite's rectangle in its object's space: left, bottom, right, top.
    struct LocalRect {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const LocalRect&) const = default;
    };
    // The corners' pixels of the last draw, kept while the transform's placement and the sprite's
    // rectangle stay the same: a board's thousands of still sprites are drawn without reading
    // their objects and transforms. A copy starts with none.
    struct PlacedCorners {
        LocalRect rect;
        Vector2 pixels[4];        // the corners in the pass of `projection`
        uint32_t projection = 0;  // none
        bool stale = true;        // set by the transform when its placement changes
        bool watching = false;    // the transform sets `stale` (another renderer may watch it)
        bool kept = false;
        bool projected = false;  // the corners are in front of the camera
        PlacedCorners() = default;
        PlacedCorners(const PlacedCorners&) {}
        PlacedCorners& operator=(const PlacedCorners&) { return *this; }
    };

    static bool RectOf(const Sprite* sprite, LocalRect& rect);
    void CornersThrough(const LocalRect& rect, Vector3 (&corners)[4]) const;
    // The corners' pixels in the pass, kept while the corners and the pass's projection stay the
    // same; null for no sprite or a corner behind the camera.
    const Vector2* PlacedPixels(const RenderPass& pass);

    PlacedCorners placed_;
};

}  // namespace sparvo
