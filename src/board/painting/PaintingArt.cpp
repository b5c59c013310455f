/*
 * Draws the painting screen's pictures in code. Most getters stack shapes on a square canvas,
 * where the order of the Paint calls is the order of the layers, while the two edge fades are
 * written pixel by pixel into a bitmap. Each getter builds its sprite on the first call and holds
 * it in a function-local static, so later calls return the same one.
 */
#include "board/painting/PaintingArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/codec/Bitmap.h"
#include "platform/engine/Color.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/Texture.h"

namespace sparvo {

namespace {

using Shape = ShapePainter::Shape;
// These are function pointers, and default arguments don't pass through a pointer, so calls by
// these names must give every argument.
constexpr auto Circle = &ShapePainter::Circle;
constexpr auto Ring = &ShapePainter::Ring;
constexpr auto Segment = &ShapePainter::Segment;
constexpr auto RoundedBox = &ShapePainter::RoundedBox;

// A square picture.
ShapePainter Canvas(int size) {
    return ShapePainter(size, size);
}

const Color kWhite = Color::White();
const Color kShadow{0, 0, 0, 0.28f};
const Color kInk{0.16f, 0.17f, 0.22f, 1};

// Insets are fixed in pixels while the gloss spot scales with the size. At 160, c is 80: the disc
// ends at 156 and the shadow at 82 + 77 = 159, so 3 px of shadow show below; the gloss has radius
// 12.8.
SpritePtr Swatch(int size, const char* name) {
    const float c = static_cast<float>(size) / 2.0f;
    return Canvas(size)
        .Paint(Circle(c, c + 2, c - 3), kShadow)
        .Paint(Circle(c, c, c - 4), kWhite)
        .Paint(Ring(c, c, c - 6, 3), Color(0.85f, 0.85f, 0.88f, 1))
        .Paint(Circle(c - c * 0.32f, c - c * 0.34f, c * 0.16f), Color(1, 1, 1, 0.9f))
        .Sprite(name);
}

// White, opaque at one side and fading out towards the other.
SpritePtr Fade(bool opaqueOnLeft, const char* name) {
    constexpr int kWidth = 64;
    constexpr int kHeight = 4;
    // All bytes start at 255 and the loop rewrites only alpha, so even clear pixels stay white and
    // no dark fringe appears when the texture is filtered.
    Bitmap image{kWidth, kHeight, std::vector<uint8_t>(kWidth * kHeight * 4, 255)};
    for (int x = 0; x < kWidth; ++x) {
        // Sampling at pixel centres makes the two fades exact mirror images: column x of one
        // equals column 63 - x of the other.
        const float t = (static_cast<float>(x) + 0.5f) / kWidth;
        const float towards = opaqueOnLeft ? 1 - t : t;
        // Smoothstep eases both ends and stays within 0 to 1, so the result fits a byte. With the
        // opaque side on the left, column 0 gives 255 and column 63 gives 0.
        const float alpha = towards * towards * (3 - 2 * towards);
        for (int y = 0; y < kHeight; ++y)
            image.rgba[image.PixelIndex(x, y) + 3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
    return Sprite::Whole(Texture::FromImage(std::move(image), name));
}

}  // namespace

SpritePtr PaintingArt::LeftEdgeFade() {
    static SpritePtr sprite = Fade(true, "palette/fade-left");
    return sprite;
}

SpritePtr PaintingArt::RightEdgeFade() {
    static SpritePtr sprite = Fade(false, "palette/fade-right");
    return sprite;
}

SpritePtr PaintingArt::SwatchSelected() {
    static SpritePtr sprite = Swatch(160, "palette/swatch-selected");
    return sprite;
}

SpritePtr PaintingArt::SwatchUnselected() {
    static SpritePtr sprite = Swatch(136, "palette/swatch");
    return sprite;
}

SpritePtr PaintingArt::SelectionRing() {
    static SpritePtr sprite = Canvas(180).Paint(Ring(90, 90, 84, 9), kWhite).Sprite("palette/ring");
    return sprite;
}

SpritePtr PaintingArt::FinishedMark() {
    // The tick's two strokes share the point (31, 48), which closes its corner.
    static SpritePtr sprite = Canvas(72)
                                  .Paint(Circle(36, 37, 33), kShadow)
                                  .Paint(Circle(36, 36, 32), Color(0.2f, 0.75f, 0.45f, 1))
                                  .Paint(Segment(20, 37, 31, 48, 8), kWhite)
                                  .Paint(Segment(31, 48, 52, 25, 8), kWhite)
                                  .Sprite("palette/finished");
    return sprite;
}

SpritePtr PaintingArt::Hand() {
    // Both ink shapes go down before both white ones, which are smaller and leave an ink rim.
    // Painting finger and palm one after the other would draw a dark line across their joint.
    static SpritePtr sprite = Canvas(120)
                                  .Paint(Segment(48, 16, 48, 62, 30), kInk)
                                  .Paint(RoundedBox(60, 82, 34, 30, 18), kInk)
                                  .Paint(Segment(48, 16, 48, 62, 22), kWhite)
                                  .Paint(RoundedBox(60, 82, 30, 26, 15), kWhite)
                                  .Paint(Segment(66, 58, 66, 70, 3), Color(0.75f, 0.75f, 0.8f, 1))
                                  .Paint(Segment(82, 60, 82, 72, 3), Color(0.75f, 0.75f, 0.8f, 1))
                                  .Sprite("hint/hand");
    return sprite;
}

SpritePtr PaintingArt::BackArrow() {
    static SpritePtr sprite = Canvas(96)
                                  .Paint(Segment(58, 22, 34, 48, 12), kWhite)
                                  .Paint(Segment(34, 48, 58, 74, 12), kWhite)
                                  .Sprite("icons/back");
    return sprite;
}

SpritePtr PaintingArt::Magnifier() {
    // The handle starts 17 * 1.414 = 24 px from the lens centre, close to the ring's radius of 22,
    // so the two join without a gap.
    static SpritePtr sprite = Canvas(96)
                                  .Paint(Ring(40, 40, 22, 10), kWhite)
                                  .Paint(Segment(57, 57, 78, 78, 13), kWhite)
                                  .Sprite("icons/find");
    return sprite;
}

SpritePtr PaintingArt::MagicWand() {
    // The dot comes last to cover the point (68, 30) where the two sparkle strokes cross.
    static SpritePtr sprite = Canvas(96)
                                  .Paint(Segment(22, 76, 58, 40, 10), kWhite)
                                  .Paint(Segment(68, 14, 68, 46, 6), Color(1, 0.86f, 0.35f, 1))
                                  .Paint(Segment(52, 30, 84, 30, 6), Color(1, 0.86f, 0.35f, 1))
                                  .Paint(Circle(68, 30, 7), Color(1, 0.95f, 0.7f, 1))
                                  .Sprite("icons/wand");
    return sprite;
}

SpritePtr PaintingArt::Chest() {
    // The body begins at row 42 and the lid ends at row 54, so they overlap; the band at row 52 is
    // painted over both and hides the seam, and the lock goes on top.
    static SpritePtr sprite =
        Canvas(112)
            .Paint(RoundedBox(56, 70, 42, 28, 8), Color(0.62f, 0.36f, 0.2f, 1))
            .Paint(RoundedBox(56, 38, 44, 16, 12), Color(0.75f, 0.45f, 0.24f, 1))
            .Paint(Segment(14, 52, 98, 52, 6), Color(0.98f, 0.8f, 0.3f, 1))
            .Paint(RoundedBox(56, 60, 9, 12, 4), Color(0.98f, 0.8f, 0.3f, 1))
            .Sprite("icons/chest");
    return sprite;
}

SpritePtr PaintingArt::Disc() {
    static SpritePtr sprite = Canvas(64).Paint(Circle(32, 32, 31), kWhite).Sprite("shapes/disc");
    return sprite;
}

SpritePtr PaintingArt::RoundedPanel() {
    // Corners end 1 + 36 = 37 px in, inside the 40 px border, which leaves 96 - 80 = 16 px in the
    // middle to stretch.
    static SpritePtr sprite =
        Canvas(96).Paint(RoundedBox(48, 48, 47, 47, 36), kWhite).Sprite("shapes/panel", 40);
    return sprite;
}

}  // namespace sparvo
