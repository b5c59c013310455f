/*
 * Draws the look switcher's pictures from signed distances: a shape is a function that is negative
 * inside its outline, and ShapePainter applies the shapes in call order, so later paint covers
 * earlier. Each getter keeps its finished sprite in a function-local static, so the drawing runs
 * once and later calls share the result.
 */
#include "board/painting/LooksArt.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Color.h"
#include "platform/render/ShapePainter.h"

namespace sparvo {

namespace {

const Color kGold{1, 0.76f, 0.2f, 1};
const Color kShadow{0, 0, 0, 0.3f};

// A triangle pointing right, as a signed distance (negative inside).
ShapePainter::Shape PlaySign(float cx, float cy, float r) {
    return [cx, cy, r](float x, float y) {
        const float px = x - cx, py = y - cy;
        const float k = std::sqrt(3.0f);
        // The largest of three half-plane distances gives their intersection. The slanted edges'
        // normal (1, k) has length 2, hence the halving. With r = 13 the left edge lies 6.5 px
        // left of the centre and the tip 13 px right of it.
        const float left = -(px + r * 0.5f);
        const float upper = (py * k + px - r) / 2;
        const float lower = (-py * k + px - r) / 2;
        return std::max({left, upper, lower});
    };
}

// A rounded square turned by 45 degrees about its centre.
ShapePainter::Shape Diamond(float cx, float cy, float half, float radius) {
    const ShapePainter::Shape box = ShapePainter::RoundedBox(0, 0, half, half, radius);
    return [box, cx, cy](float x, float y) {
        // Turning the sample point turns the shape, so the box stays centred on the origin. A half
        // side of 54 puts the unrounded corners 54 * 1.414 = 76 px out, within StudFace's 80.
        const float k = std::sqrt(0.5f);
        const float dx = x - cx, dy = y - cy;
        return box((dx + dy) * k, (dy - dx) * k);
    };
}

// Two lobes over a point (rows grow downwards).
ShapePainter::Shape Heart(float cx, float cy, float size) {
    const float lobe = size * 0.3f;
    const ShapePainter::Shape left =
        ShapePainter::Circle(cx - lobe * 0.95f, cy - size * 0.14f, lobe);
    const ShapePainter::Shape right =
        ShapePainter::Circle(cx + lobe * 0.95f, cy - size * 0.14f, lobe);
    // At size 120 the lobes have radius 36 and centres 68.4 px apart, so they just overlap; the
    // diamond fills the notch below them and forms the tip.
    const ShapePainter::Shape point = Diamond(cx, cy + size * 0.1f, size * 0.3f, size * 0.06f);
    return [left, right, point](float x, float y) {
        return std::min({left(x, y), right(x, y), point(x, y)});
    };
}

}  // namespace

SpritePtr LooksArt::StudFace() {
    static SpritePtr sprite = ShapePainter(160, 160)
                                  .Paint(Diamond(80, 80, 54, 16), Color::White())
                                  .Sprite("looks/stud-face");
    return sprite;
}

SpritePtr LooksArt::HeartFace() {
    static SpritePtr sprite =
        ShapePainter(160, 160).Paint(Heart(80, 84, 120), Color::White()).Sprite("looks/heart-face");
    return sprite;
}

SpritePtr LooksArt::Shine() {
    static SpritePtr sprite = ShapePainter(64, 64)
                                  .Paint(ShapePainter::Circle(32, 32, 22), Color::White(), 18)
                                  .Sprite("looks/shine");
    return sprite;
}

SpritePtr LooksArt::AdvertBadge() {
    // The shadow is centred 2 px lower, so it shows mainly below the disc, down to 34 + 29 = 63 of
    // 64 px.
    static SpritePtr sprite = ShapePainter(64, 64)
                                  .Paint(ShapePainter::Circle(32, 34, 29), kShadow, 2)
                                  .Paint(ShapePainter::Circle(32, 32, 28), kGold)
                                  .Paint(ShapePainter::Ring(32, 32, 26, 2.5f), Color(1, 1, 1, 0.7f))
                                  .Paint(PlaySign(35, 32, 13), Color::White())
                                  .Sprite("looks/advert-badge");
    return sprite;
}

SpritePtr LooksArt::NewDot() {
    static SpritePtr sprite = ShapePainter(40, 40)
                                  .Paint(ShapePainter::Circle(20, 20, 18), Color::White())
                                  .Paint(ShapePainter::Circle(20, 20, 14), Color(1, 0.3f, 0.35f, 1))
                                  .Sprite("looks/new-dot");
    return sprite;
}

SpritePtr LooksArt::TapRing() {
    static SpritePtr sprite = ShapePainter(128, 128)
                                  .Paint(ShapePainter::Ring(64, 64, 54, 8), Color::White(), 2)
                                  .Sprite("looks/tap-ring");
    return sprite;
}

SpritePtr LooksArt::LookFrame() {
    // The cut must follow the paint; it leaves an 8 px band (74 - 66) around a clear middle.
    static SpritePtr sprite = ShapePainter(160, 160)
                                  .Paint(ShapePainter::RoundedBox(80, 80, 74, 74, 30), kGold)
                                  .Cut(ShapePainter::RoundedBox(80, 80, 66, 66, 24))
                                  .Sprite("looks/frame");
    return sprite;
}

SpritePtr LooksArt::Cell() {
    // A corner ends 2 + 26 = 28 px in, inside the 32 px border, so slicing keeps it round.
    static SpritePtr sprite =
        ShapePainter(96, 96)
            .Paint(ShapePainter::RoundedBox(48, 48, 46, 46, 26), Color::White())
            .Sprite("looks/cell", 32);
    return sprite;
}

}  // namespace sparvo
