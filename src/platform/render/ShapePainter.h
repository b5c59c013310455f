#pragma once

#include <functional>
#include <string>

#include "platform/codec/Bitmap.h"
#include "platform/engine/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace sparvo {

// Art drawn by code: shapes given as signed distances in pixels (negative inside), painted over
// one another with a soft edge into a picture that becomes a texture or a sprite.
class ShapePainter {
public:
    using Shape = std::function<float(float x, float y)>;

    static Shape Circle(float cx, float cy, float r);
    static Shape Ring(float cx, float cy, float r, float width);
    static Shape Segment(float ax, float ay, float bx, float by, float width);
    static Shape RoundedBox(float cx, float cy, float halfWidth, float halfHeight, float radius);

    // A rectangle of the picture, in pixels, that holds the whole of a shape.
    struct Extent {
        float left, top, right, bottom;
    };

    ShapePainter(int width, int height);

    // Paints a shape with `softness` pixels of edge (1 for a crisp one), the alpha times color.a.
    ShapePainter& Paint(const Shape& shape, Color color, float softness = 1);
    // The same picture as Paint, for a shape that lies within `extent`: the pixels farther away,
    // which its edge cannot reach, are not visited.
    ShapePainter& PaintWithin(const Extent& extent, const Shape& shape, Color color,
                              float softness = 1);
    // Clears a shape back to transparent.
    ShapePainter& Cut(const Shape& shape);

    TexturePtr Texture(const std::string& name);
    SpritePtr Sprite(const std::string& name, float border = 0);

private:
    void PaintPixels(int left, int top, int right, int bottom, const Shape& shape, Color color,
                     float softness);
    void Over(int x, int y, Color color, float coverage);

    Bitmap image_;
};

}  // namespace sparvo
