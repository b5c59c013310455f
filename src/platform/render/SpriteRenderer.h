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
    // The flips first: they fill the end of Renderer, so that a sprite renderer takes three cache
    // lines, and all a still frame checks of it (these four and the placement's marks) lies in the
    // line after its Component's.
    bool flipX = false;
    bool flipY = false;

private:
    // Marks of the kept corners (placed_), beside the fields a still frame checks: a copy starts
    // with none.
    struct PlacementMarks {
        bool stale = true;       // set by the transform when its placement changes
        bool watching = false;   // the transform sets `stale` (another renderer may watch it)
        bool projected = false;  // the corners are in front of the camera
        // Counts the times the pixels were worked out (in any pass), modulo 256: a cache that
        // compares it is dropped long before it could come round.
        uint8_t placements = 0;
        PlacementMarks() = default;
        PlacementMarks(const PlacementMarks&) {}
        PlacementMarks& operator=(const PlacementMarks&) { return *this; }
    };
    PlacementMarks marks_;

public:
    Color color = Color::White();
    SpritePtr sprite;

    // From a pool of their own: drawn in order, a board's sprites are read as they lie.
    static void* operator new(size_t bytes);
    static void operator delete(void* memory, size_t bytes);

    void OnEnable() override;
    void OnDisable() override;
    void Draw(RenderPass& pass) override;
    bool DrawsNothing() const override { return !color.a; }
    // The world-space corners of the sprite (bottom left, bottom right, top right, top left).
    bool WorldCorners(Vector3 (&corners)[4]) const;

    // What a draw reads of the renderer itself (its placement is watched apart).
    struct DrawnLook {
        SpritePtr sprite;  // held, so that the same address is the same sprite
        const Material* material = nullptr;
        uint64_t materialVersion = 0;
        Color color;
        uint8_t placements = 0;
        bool flipX = false, flipY = false;
    };
    DrawnLook Look() const;
    // True when drawing now would add just what the draw before `look` was taken added, in a
    // pass of the same projection.
    bool DrawsAsWhen(const DrawnLook& look) const {
        if (!(color == look.color)) return false;
        if (!color.a) return true;  // nothing drawn, wherever it is
        const Material* mat = sharedMaterial().get();
        return marks_.watching && !marks_.stale && marks_.placements == look.placements &&
               sprite == look.sprite && flipX == look.flipX && flipY == look.flipY &&
               mat == look.material && (!mat || mat->version() == look.materialVersion);
    }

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
        uint32_t projection = 0;  // none: the pixels are worked out at the next draw
        LocalRect rect;
        Vector2 pixels[4];  // the corners in the pass of `projection`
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
