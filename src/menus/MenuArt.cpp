/*
 * Draws the menu's pictures in memory from shape functions, which return a negative value for a
 * point inside the shape and a positive one outside. A painter lays color where a shape covers and
 * cuts other shapes out again, so the order of the calls decides what stays visible, and the
 * canvas then becomes a sprite or a texture. Each getter keeps its result in a static of its own:
 * the first call draws, and later calls share the same object. Coordinates have y pointing up.
 */
#include "menus/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/codec/Bitmap.h"
#include "platform/engine/Color.h"
#include "platform/render/ShapePainter.h"

namespace sparvo {

namespace {

using Shape = ShapePainter::Shape;
using Painter = ShapePainter;
constexpr auto Circle = &ShapePainter::Circle;
constexpr auto Ring = &ShapePainter::Ring;
constexpr auto Segment = &ShapePainter::Segment;
constexpr auto Box = &ShapePainter::RoundedBox;

// A triangle pointing right, centred on (cx, cy).
Shape Play(float cx, float cy, float r) {
    // The larger of two edge values is the overlap of their half-planes, and fabs mirrors the
    // slanted edge, which gives an equilateral triangle. The shift by a quarter of r centres its
    // width on cx: for cx = 50 and r = 24 it runs from x = 32 to a tip at x = 68.
    return [=](float x, float y) {
        const float px = x - cx + r * 0.25f, py = std::fabs(y - cy);
        const float edge = (px * 0.5f + py * 0.866f) - r * 0.5f;
        return std::max({edge, -px - r * 0.5f});
    };
}

// The cosine swings the outline between 0.56r and r, `points` times per turn; with r = 46 the dips
// lie about 25.8 from the centre. `points` must be whole, or the outline would jump where atan2
// wraps.
Shape Star(float cx, float cy, float r, int points) {
    return [=](float x, float y) {
        const float a = std::atan2(y - cy, x - cx);
        const float wave = 0.78f + 0.22f * std::cos(static_cast<float>(points) * a);
        return std::hypot(x - cx, y - cy) - r * wave;
    };
}

const Color kWhite = Color::White();

// `kept` is the calling getter's own static, so two pictures must not share one; `make` runs only
// while it is null.
template <typename Make>
SpritePtr Once(SpritePtr& kept, Make make) {
    if (!kept) kept = make();
    return kept;
}

}  // namespace

SpritePtr MenuArt::Card() {
    static SpritePtr kept;
    return Once(kept, [] {
        // The slice border of 34 is wider than the corner radius of 30, so stretching the card
        // leaves its round corners alone.
        return Painter(96, 96).Paint(Box(48, 48, 48, 48, 30), kWhite).Sprite("MenuCard", 34);
    });
}

SpritePtr MenuArt::CardShadow() {
    static SpritePtr kept;
    return Once(kept, [] {
        // The box leaves 18 units clear on each side (64 - 46), which is room for the soft edge.
        return Painter(128, 128)
            .Paint(Box(64, 64, 46, 46, 34), kWhite, 16)
            .Sprite("MenuCardShadow", 56);
    });
}

SpritePtr MenuArt::Pill() {
    static SpritePtr kept;
    return Once(kept, [] {
        // Borders of 31 on a canvas of 64 leave a strip of 2 to stretch between the round ends.
        return Painter(64, 64).Paint(Box(32, 32, 32, 32, 32), kWhite).Sprite("MenuPill", 31);
    });
}

SpritePtr MenuArt::PopUpBox() {
    static SpritePtr kept;
    return Once(kept, [] {
        return Painter(128, 128).Paint(Box(64, 64, 64, 64, 44), kWhite).Sprite("MenuPopUp", 50);
    });
}

SpritePtr MenuArt::NewBadge() {
    static SpritePtr kept;
    return Once(kept, [] {
        return Painter(96, 96).Paint(Star(48, 48, 46, 12), kWhite).Sprite("MenuNewBadge");
    });
}

SpritePtr MenuArt::RewardBadge() {
    static SpritePtr kept;
    return Once(kept, [] {
        return Painter(96, 96)
            .Paint(Circle(48, 48, 46), kWhite)
            .Cut(Play(50, 48, 24))
            .Sprite("MenuRewardBadge");
    });
}

SpritePtr MenuArt::DoneBadge() {
    static SpritePtr kept;
    return Once(kept, [] {
        Painter p(96, 96);
        p.Paint(Circle(48, 48, 46), kWhite);
        // The two strokes meet at (42, 34), the low corner of the check.
        p.Cut(Segment(26, 50, 42, 34, 11)).Cut(Segment(42, 34, 72, 64, 11));
        return p.Sprite("MenuDoneBadge");
    });
}

SpritePtr MenuArt::Close() {
    static SpritePtr kept;
    return Once(kept, [] {
        return Painter(64, 64)
            .Paint(Segment(16, 16, 48, 48, 7), kWhite)
            .Paint(Segment(16, 48, 48, 16, 7), kWhite)
            .Sprite("MenuClose");
    });
}

SpritePtr MenuArt::TabGallery() {
    static SpritePtr kept;
    return Once(kept, [] {
        Painter p(96, 96);
        for (float cx : {30.0f, 66.0f})
            for (float cy : {30.0f, 66.0f}) p.Paint(Box(cx, cy, 15, 15, 6), kWhite);
        return p.Sprite("MenuTabGallery");
    });
}

SpritePtr MenuArt::TabWorks() {
    static SpritePtr kept;
    return Once(kept, [] {
        Painter p(96, 96);
        // Cutting a box 8 smaller on each side leaves a frame 8 thick. The picture inside is
        // painted afterwards, since the cut would erase it.
        p.Paint(Box(48, 48, 38, 32, 8), kWhite).Cut(Box(48, 48, 30, 24, 4));
        p.Paint(Circle(36, 60, 7), kWhite);
        p.Paint(
            [](float x, float y) { return std::max(y - (70 - std::fabs(x - 58) * 1.1f), 26 - y); },
            kWhite);
        return p.Sprite("MenuTabWorks");
    });
}

SpritePtr MenuArt::TabCreation() {
    static SpritePtr kept;
    return Once(kept, [] {
        return Painter(96, 96)
            .Paint(Ring(48, 48, 38, 8), kWhite)
            .Paint(Segment(48, 30, 48, 66, 9), kWhite)
            .Paint(Segment(30, 48, 66, 48, 9), kWhite)
            .Sprite("MenuTabCreation");
    });
}

SpritePtr MenuArt::TabChosen() {
    static SpritePtr kept;
    return Once(kept, [] {
        // The corner radius equals the half-height of 5, so this is a bar of 60 by 10 with round
        // ends.
        return Painter(64, 32).Paint(Box(32, 16, 30, 5, 5), kWhite).Sprite("MenuTabChosen");
    });
}

SpritePtr MenuArt::Gift() {
    static SpritePtr kept;
    return Once(kept, [] {
        Painter p(96, 96);
        p.Paint(Box(48, 38, 32, 26, 5), kWhite).Paint(Box(48, 70, 38, 9, 4), kWhite);
        // The ribbon's gap reaches up to y = 88, so the bow's rings have to be painted after it or
        // they would be notched.
        p.Cut(Box(48, 48, 5, 40, 0));
        p.Paint(Ring(38, 86, 8, 5), kWhite).Paint(Ring(58, 86, 8, 5), kWhite);
        return p.Sprite("MenuGift");
    });
}

TexturePtr MenuArt::Loading() {
    static TexturePtr kept;
    // Once keeps sprites only, so the texture makes the same check by hand.
    if (!kept) {
        Painter p(128, 128);
        p.Paint(Box(64, 64, 64, 64, 0), Color(0.5f, 0.5f, 0.55f, 0.18f));
        for (float cx : {40.0f, 64.0f, 88.0f})
            p.Paint(Circle(cx, 64, 8), Color(0.5f, 0.5f, 0.56f, 0.7f));
        kept = p.Texture("MenuLoading");
    }
    return kept;
}

namespace {

// A warm gradient card sprinkled with sequins.
SpritePtr BannerArt(int width, int height, const std::string& name) {
    Painter p(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float r = h * 0.18f;
    const int bands = 8;
    const Shape card = Box(w / 2, h / 2, w / 2, h / 2, r);
    for (int band = 0; band < bands; ++band) {
        const float t = static_cast<float>(band) / (bands - 1);
        const Color c(0.98f - 0.2f * t, 0.45f + 0.1f * t, 0.5f + 0.35f * t, 1);
        const float x0 = w * static_cast<float>(band) / bands;
        // Each band reaches one unit into the next, so no gap shows between them: at a width of
        // 500, band 0 ends at 63.5 and band 1 starts at 62.5.
        const float x1 = x0 + w / bands + 1;
        p.PaintWithin(
            {x0, 0, x1, h},
            [&card, x0, x1](float x, float y) {
                // Taking the maximum clips the band to the card, which keeps the outer corners
                // round.
                return std::max(card(x, y), std::max(x0 - x, x - x1));
            },
            c);
    }
    const int sequins = 26;
    for (int i = 0; i < sequins; ++i) {
        // Fractional parts of fixed steps scatter the sequins over the right side without a random
        // source, so each run draws the same banner. At 500 by 180, i = 1 lands near (405, 106)
        // with a radius of about 10.5.
        const float u = std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
        const float v = std::fmod(static_cast<float>(i) * 0.414f + 0.2f, 1.0f);
        const float size = h * (0.04f + 0.05f * std::fmod(static_cast<float>(i) * 0.37f, 1.0f));
        const float cx = w * (0.55f + 0.42f * u), cy = h * (0.12f + 0.76f * v);
        p.PaintWithin({cx - size, cy - size, cx + size, cy + size}, Circle(cx, cy, size),
                      Color(1, 1, 1, 0.55f));
    }
    return p.Sprite(name);
}

}  // namespace

SpritePtr MenuArt::BannerPhone() {
    static SpritePtr kept;
    return Once(kept, [] { return BannerArt(500, 180, "MenuBannerPhone"); });
}

SpritePtr MenuArt::BannerPad() {
    static SpritePtr kept;
    return Once(kept, [] { return BannerArt(600, 150, "MenuBannerPad"); });
}

}  // namespace sparvo
