/*
 * Rasterizes shapes into an RGBA bitmap by asking each shape for its signed distance at pixel
 * centres and turning that distance into coverage. Both painting calls go through PaintPixels,
 * which hands covered pixels to Over for blending, while Cut lowers alpha directly. Later calls
 * act on the result of earlier ones, so their order matters. Texture and Sprite move the bitmap
 * out, so one of them ends a painter's work.
 */
#include "platform/render/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace sparvo {

namespace {

// The length of (x, y) as std::hypot gives it for floats (the sum in double, rounded once), without
// its care for overflow, which a picture's coordinates never need.
float Length(float x, float y) {
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

ShapePainter::Shape ShapePainter::Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return Length(x - cx, y - cy) - r; };
}

ShapePainter::Shape ShapePainter::Ring(float cx, float cy, float r, float width) {
    // The band straddles the circle of radius r: with r 10 and width 4, a point 12 from the centre
    // gives |12 - 10| - 2 = 0, the outer edge.
    return [=](float x, float y) { return std::fabs(Length(x - cx, y - cy) - r) - width / 2; };
}

ShapePainter::Shape ShapePainter::Segment(float ax, float ay, float bx, float by, float width) {
    return [=](float x, float y) {
        const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        // The nearest point's place along the segment; clamping measures points beyond an end from
        // that end, which rounds the caps. The ends must differ, since their squared distance is
        // the divisor.
        const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return Length(px - dx * t, py - dy * t) - width / 2;
    };
}

ShapePainter::Shape ShapePainter::RoundedBox(float cx, float cy, float halfWidth, float halfHeight,
                                             float radius) {
    return [=](float x, float y) {
        // Offsets from an inner box shrunk by the radius. For half sizes 10 and 5 with radius 2,
        // the centre gives qx -8 and qy -3, so the distance is -3 - 2 = -5, the way to the nearest
        // side.
        const float qx = std::fabs(x - cx) - halfWidth + radius;
        const float qy = std::fabs(y - cy) - halfHeight + radius;
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
               radius;
    };
}

ShapePainter::ShapePainter(int width, int height)
    : image_{
          width, height,
          std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0)} {}

ShapePainter& ShapePainter::Paint(const Shape& shape, Color color, float softness) {
    PaintPixels(0, 0, image_.width, image_.height, shape, color, softness);
    return *this;
}

ShapePainter& ShapePainter::PaintWithin(const Extent& extent, const Shape& shape, Color color,
                                        float softness) {
    // A pixel whose centre lies more than half the softness outside the shape is not covered.
    const float margin = softness + 1;
    // The range is half-open and clamped to the picture: a left edge at 10 with softness 1 starts
    // at 8, a right edge at 20 ends before 22.
    const auto low = [margin](float edge, int size) {
        return std::clamp(static_cast<int>(std::floor(edge - margin)), 0, size);
    };
    const auto high = [margin](float edge, int size) {
        return std::clamp(static_cast<int>(std::ceil(edge + margin)), 0, size);
    };
    PaintPixels(low(extent.left, image_.width), low(extent.top, image_.height),
                high(extent.right, image_.width), high(extent.bottom, image_.height), shape, color,
                softness);
    return *this;
}

void ShapePainter::PaintPixels(int left, int top, int right, int bottom, const Shape& shape,
                               Color color, float softness) {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const float d = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Coverage falls linearly across the edge: 1 at half the softness inside, 0.5 on the
            // outline, 0 at half the softness outside.
            const float coverage = std::clamp(0.5f - d / softness, 0.0f, 1.0f) * color.a;
            // Skipping zero coverage also keeps Over from dividing by a zero alpha.
            if (coverage > 0) Over(x, y, color, coverage);
        }
    }
}

ShapePainter& ShapePainter::Cut(const Shape& shape) {
    for (int y = 0; y < image_.height; ++y) {
        for (int x = 0; x < image_.width; ++x) {
            const float d = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // The edge is one pixel wide. Only alpha changes: the color left behind has no weight
            // when Over blends onto a cleared pixel.
            const float keep = 1 - std::clamp(0.5f - d, 0.0f, 1.0f);
            const size_t i = image_.PixelIndex(x, y);
            image_.rgba[i + 3] = static_cast<uint8_t>(std::lround(image_.rgba[i + 3] * keep));
        }
    }
    return *this;
}

TexturePtr ShapePainter::Texture(const std::string& name) {
    return sparvo::Texture::FromImage(std::move(image_), name);
}

SpritePtr ShapePainter::Sprite(const std::string& name, float border) {
    auto sprite = std::const_pointer_cast<sparvo::Sprite>(sparvo::Sprite::Whole(Texture(name)));
    // Set before the sprite is handed out, as its holders see it as const.
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = border;
    return sprite;
}

void ShapePainter::Over(int x, int y, Color color, float coverage) {
    const size_t i = image_.PixelIndex(x, y);
    const float under = image_.rgba[i + 3] / 255.0f;
    // Colors are stored unmultiplied, so the mix is divided by the new alpha. Over an empty pixel
    // the paint keeps its full color, even at an alpha of 0.25.
    const float alpha = coverage + under * (1 - coverage);
    const float channels[3] = {color.r, color.g, color.b};
    for (size_t c = 0; c < 3; ++c) {
        const float below = image_.rgba[i + c] / 255.0f;
        const float mixed = (channels[c] * coverage + below * under * (1 - coverage)) / alpha;
        image_.rgba[i + c] = static_cast<uint8_t>(std::lround(mixed * 255));
    }
    image_.rgba[i + 3] = static_cast<uint8_t>(std::lround(alpha * 255));
}

}  // namespace sparvo
