#include "board/SequinArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Mathf.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Disc.h"

namespace sparvo {

namespace {

using HeightField = std::function<float(float x, float y)>;  // < 0 outside; 0..1 inside

struct Look {
    const char* name;
    HeightField height;
    float relief;     // how steep the height reads in the shading
    float shininess;  // size of the highlight (larger is smaller)
    float gloss;      // strength of the highlight
    float scale = 1;  // how much the shape is grown to fill its square
};

float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}
float Smooth(float e0, float e1, float v) {
    const float t = std::clamp((v - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// A dome over a shape whose inside distance (0 at the edge) is d, reaching 1 at depth `depth`.
float Dome(float d, float depth) {
    return d < 0 ? -1 : std::sqrt(std::min(1.0f, d / depth));
}
float Bevel(float d, float width) {
    return d < 0 ? -1 : std::min(1.0f, d / width);
}

// Distance inside a regular polygon of n sides with inner radius r (negative outside).
float Polygon(float x, float y, int n, float r, float turn = 0) {
    const float a = std::atan2(y, x) + turn;
    const float sector = 2 * Mathf::kPi / static_cast<float>(n);
    const float local = std::fmod(std::fmod(a, sector) + sector, sector) - sector / 2;
    return r - Len(x, y) * std::cos(local);
}

// A star of n points, outer radius r1, inner r2: distance-like inside measure.
float Star(float x, float y, int n, float r1, float r2, float turn = Mathf::kPi / 2) {
    const float a = std::atan2(y, x) - turn;
    const float sector = 2 * Mathf::kPi / static_cast<float>(n);
    float local = std::fmod(std::fmod(a, sector) + sector, sector);
    local = std::fabs(local - sector / 2) / (sector / 2);  // 0 at a point, 1 between points
    const float edge = r2 + (r1 - r2) * (1 - local);
    return (edge - Len(x, y)) * 0.6f;
}

// Petals in polar form: radius a + b |cos(k θ / 2)|^p.
float Petals(float x, float y, int k, float a, float b, float p = 1, float turn = Mathf::kPi / 2) {
    const float t = std::atan2(y, x) - turn;
    const float r = a + b * std::pow(std::fabs(std::cos(static_cast<float>(k) * t / 2)), p);
    return (r - Len(x, y)) * 0.8f;
}

float Ellipse(float x, float y, float cx, float cy, float rx, float ry, float turn = 0) {
    const float c = std::cos(turn), s = std::sin(turn);
    const float dx = (x - cx) * c + (y - cy) * s, dy = -(x - cx) * s + (y - cy) * c;
    return (1 - Len(dx / rx, dy / ry)) * std::min(rx, ry);
}

float Heart(float x, float y) {
    // The classic implicit heart, scaled to the square.
    const float X = x * 1.15f, Y = y * 1.15f + 0.15f;
    const float v = std::pow(X * X + Y * Y - 0.55f, 3.0f) - X * X * Y * Y * Y * 1.2f;
    return -v * 2.5f;
}

float Union(float a, float b) {
    return std::max(a, b);
}

// Distance inside a counter-clockwise triangle (negative outside).
float Triangle(float x, float y, Vector2 a, Vector2 b, Vector2 c) {
    const auto side = [&](Vector2 p, Vector2 q) {
        const Vector2 e = q - p;
        return ((x - p.x) * -e.y + (y - p.y) * e.x) / std::max(e.Magnitude(), 1e-6f);
    };
    return std::min({side(a, b), side(b, c), side(c, a)});
}

const std::array<Look, SequinArt::kLooks>& Looks() {
    static const std::array<Look, SequinArt::kLooks> looks = {{
        {"SequinA",
         [](float x, float y) {  // a cupped sequin: its rim rises, a hole at the centre
             const float r = Len(x, y);
             if (r > 0.95f || r < 0.13f) return -1.0f;
             return 0.25f + 0.75f * (r * r) - 0.5f * Smooth(0.88f, 0.95f, r);
         },
         1.6f, 22, 0.85f},
        {"SequinB",
         [](float x, float y) {  // a flat sequin with a bevelled edge and a hole
             const float r = Len(x, y);
             if (r > 0.95f || r < 0.12f) return -1.0f;
             return Bevel(0.95f - r, 0.12f) * 0.6f + Bevel(r - 0.12f, 0.08f) * 0.4f;
         },
         1.4f, 40, 0.9f},
        {"MaoDingC",
         [](float x, float y) {  // a square stud, four facets to a point
             const float d = 0.82f - std::max(std::fabs(x), std::fabs(y));
             return d < 0 ? -1.0f : std::min(1.0f, d / 0.82f * 1.2f);
         },
         1.2f, 30, 0.9f},
        {"StarD", [](float x, float y) { return Bevel(Star(x, y, 5, 0.98f, 0.74f), 0.35f); }, 1.4f,
         30, 0.9f},
        {"BoxE",
         [](float x, float y) {  // a box with bevelled sides
             const float d = 0.8f - std::max(std::fabs(x), std::fabs(y));
             return Bevel(d, 0.18f);
         },
         1.5f, 35, 0.8f},
        {"NiuKouF",
         [](float x, float y) {  // a button: raised rim, dished middle, four holes
             const float r = Len(x, y);
             if (r > 0.95f) return -1.0f;
             for (float hx : {-0.24f, 0.24f}) {
                 for (float hy : {-0.24f, 0.24f}) {
                     if (Len(x - hx, y - hy) < 0.1f) return -1.0f;
                 }
             }
             const float rim = Smooth(0.62f, 0.78f, r) * (1 - Smooth(0.88f, 0.95f, r));
             return 0.35f + 0.6f * rim + 0.1f * (1 - r);
         },
         1.5f, 25, 0.7f},
        {"HeartG", [](float x, float y) { return Dome(Heart(x, y), 0.5f); }, 1.3f, 25, 0.9f, 1.2f},
        {"SakuraH",
         [](float x, float y) {  // a blossom of five notched petals
             const float t = std::atan2(y, x) - Mathf::kPi / 2;
             const float petal = std::fabs(std::cos(2.5f * t));
             const float notch = 0.12f * std::pow(std::max(0.0f, std::cos(5.0f * t)), 8.0f);
             const float edge = 0.6f + 0.36f * std::sqrt(petal) - notch;
             return Dome((edge - Len(x, y)) * 0.8f, 0.35f);
         },
         1.2f, 20, 0.75f},
        {"CircleHoleI",
         [](float x, float y) {  // a ring
             const float r = Len(x, y);
             const float d = 0.24f - std::fabs(r - 0.7f);
             return Dome(d, 0.24f);
         },
         1.3f, 30, 0.9f},
        {"ButterflyJ",
         [](float x, float y) {
             const float ax = std::fabs(x);
             float d = Ellipse(ax, y, 0.42f, 0.28f, 0.42f, 0.36f, 0.5f);
             d = Union(d, Ellipse(ax, y, 0.34f, -0.36f, 0.3f, 0.24f, -0.6f));
             d = Union(d, Ellipse(x, y, 0, 0, 0.08f, 0.55f));
             return Dome(d, 0.18f);
         },
         1.2f, 25, 0.8f, 1.15f},
        {"PearlK",
         [](float x, float y) {  // a pearl: a ball with a strong shine
             const float r = Len(x, y) / 0.95f;
             return r > 1 ? -1.0f : std::sqrt(1 - r * r);
         },
         2.2f, 45, 1.0f},
        {"FlowerL",
         [](float x, float y) {  // six petals round a raised heart
             const float heart = 0.22f - Len(x, y);
             if (heart > 0) return 0.7f + heart * 1.3f;
             return Dome(Petals(x, y, 6, 0.6f, 0.36f, 0.8f), 0.3f) * 0.7f;
         },
         1.3f, 20, 0.75f},
        {"SparvoM", [](float x, float y) { return Bevel(Polygon(x, y, 6, 0.86f), 0.4f); }, 1.2f, 35,
         0.9f},
        {"SparvoN",
         [](float x, float y) {  // a teardrop, its point upwards
             const float cy = -0.2f;
             const float up = std::max(0.0f, (y - cy) / std::max(Len(x, y - cy), 1e-4f));
             const float edge = 0.7f + 0.42f * std::pow(up, 6.0f);
             return Dome((edge - Len(x, y - cy)) * 0.7f, 0.3f);
         },
         1.3f, 30, 0.9f, 1.1f},
        {"SparvoO",
         [](float x, float y) {  // a cut stone: a rounded lozenge, faceted to its middle
             const float p = 1.4f;
             const float r = std::pow(std::pow(std::fabs(x), p) + std::pow(std::fabs(y), p), 1 / p);
             return Bevel(0.95f - r, 0.55f);
         },
         1.0f, 40, 1.0f},
        {"SparvoP",
         [](float x, float y) {  // a crescent moon
             const float outer = 0.9f - Len(x, y);
             const float inner = Len(x - 0.48f, y - 0.26f) - 0.5f;
             return Dome(std::min(outer, inner), 0.22f);
         },
         1.3f, 30, 0.85f},
        {"SparvoQ",
         [](float x, float y) {  // a scallop shell: a ribbed fan with a wavy rim, two ears below
             const float hy = y + 0.86f;  // from the hinge
             const float a = std::atan2(x, hy);
             const float rib = 0.5f + 0.5f * std::cos(a * 16);
             const float rim = 0.9f - Len(x, y - 0.02f) - 0.06f * (1 - rib);
             const float fan = std::min(rim, (0.92f - std::fabs(a)) * Len(x, hy) * 0.9f);
             if (hy > 0 && fan >= 0) return Dome(fan, 0.32f) * (0.72f + 0.28f * rib);
             const float ear = std::min(0.42f - std::fabs(x), 0.12f - std::fabs(y + 0.8f));
             return ear < 0 ? -1.0f : 0.35f * Bevel(ear, 0.06f) + 0.1f;
         },
         1.5f, 25, 0.8f},
        {"DartsR",
         [](float x, float y) {  // rings round a centre, like a target
             const float r = Len(x, y);
             if (r > 0.95f) return -1.0f;
             return 0.5f + 0.5f * std::fabs(std::cos(r * Mathf::kPi * 3.2f));
         },
         0.9f, 30, 0.8f},
        {"MetalFlowerS",
         [](float x, float y) {  // eight pointed petals, polished metal
             const float heart = 0.18f - Len(x, y);
             if (heart > 0) return 1.0f;
             return Bevel(Star(x, y, 8, 0.98f, 0.7f), 0.3f);
         },
         1.1f, 60, 1.0f},
        {"CatHeadT",
         [](float x, float y) {  // a cat's head with two ears
             float d = Ellipse(x, y, 0, -0.12f, 0.82f, 0.68f);
             const float ex = std::fabs(x);
             d = Union(d, Triangle(ex, y, {0.2f, 0.3f}, {0.8f, 0.15f}, {0.72f, 0.95f}));
             return Dome(d, 0.3f);
         },
         1.2f, 25, 0.8f},
        {"SparvoU",
         [](float x, float y) { return Bevel(Polygon(x, y, 8, 0.88f, Mathf::kPi / 8), 0.45f); },
         1.1f, 40, 0.95f},
        {"DogPawV",
         [](float x, float y) {  // a paw: a pad and four toes
             float d = Ellipse(x, y, 0, -0.38f, 0.6f, 0.52f);
             const std::array<std::array<float, 2>, 4> toes = {
                 {{-0.62f, 0.14f}, {-0.25f, 0.52f}, {0.25f, 0.52f}, {0.62f, 0.14f}}};
             for (const auto& t : toes) d = Union(d, Ellipse(x, y, t[0], t[1], 0.28f, 0.34f));
             return Dome(d, 0.2f);
         },
         1.2f, 25, 0.8f},
    }};
    return looks;
}

struct LookPictures {
    SpritePtr sprite;
    MaterialPtr material;
};

// The two pictures of a look, painted together the first time either is needed.
struct LookBitmaps {
    Bitmap base;
    Bitmap gloss;
    bool painted = false;
};

// Paints a look: the shaded greys that the tint colors, and the white highlight over them.
void PaintLook(const Look& look, Bitmap& base, Bitmap& gloss) {
    constexpr int n = SequinArt::kPixels;
    base = Bitmap{n, n, std::vector<uint8_t>(n * n * 4, 0)};
    gloss = Bitmap{n, n, std::vector<uint8_t>(n * n * 4, 0)};
    const float texel = 2.0f / n;
    const auto at = [&](float x, float y) { return look.height(x / look.scale, y / look.scale); };
    const float lx = -0.42f, ly = 0.55f, lz = 0.72f;  // light from the upper left, in front
    const float hl = Len(lx, ly), hz = lz + 1;
    const float hLen = std::sqrt(hl * hl + hz * hz);
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            // Coverage from 4 samples, shading from the centre.
            int covered = 0;
            for (int s = 0; s < 4; ++s) {
                const float sx =
                    -1 +
                    (static_cast<float>(col) + 0.25f + 0.5f * static_cast<float>(s % 2)) * texel;
                const float sy =
                    1 -
                    (static_cast<float>(row) + 0.25f + 0.5f * static_cast<float>(s / 2)) * texel;
                covered += at(sx, sy) >= 0;
            }
            if (!covered) continue;
            const float x = -1 + (static_cast<float>(col) + 0.5f) * texel;
            const float y = 1 - (static_cast<float>(row) + 0.5f) * texel;
            const float h = std::max(0.0f, at(x, y));
            const auto hOr = [&](float px, float py) {
                const float v = at(px, py);
                return v < 0 ? 0.0f : v;
            };
            const float dx =
                (hOr(x + texel, y) - hOr(x - texel, y)) / (2 * texel) * look.relief * 0.12f;
            const float dy =
                (hOr(x, y + texel) - hOr(x, y - texel)) / (2 * texel) * look.relief * 0.12f;
            const float nl = std::sqrt(dx * dx + dy * dy + 1);
            const float nx = -dx / nl, ny = -dy / nl, nz = 1 / nl;
            const float diffuse = std::max(
                0.0f, (nx * lx + ny * ly + nz * lz) / std::sqrt(lx * lx + ly * ly + lz * lz));
            const float spec =
                std::pow(std::max(0.0f, (nx * lx + ny * ly + nz * hz) / hLen), look.shininess);
            const float shade = std::clamp(0.42f + 0.5f * diffuse + 0.12f * h, 0.0f, 1.0f);
            const size_t i = base.PixelIndex(col, row);
            const auto g = static_cast<uint8_t>(shade * 255);
            base.rgba[i] = base.rgba[i + 1] = base.rgba[i + 2] = g;
            base.rgba[i + 3] = static_cast<uint8_t>(covered * 255 / 4);
            gloss.rgba[i] = gloss.rgba[i + 1] = gloss.rgba[i + 2] = 255;
            gloss.rgba[i + 3] = static_cast<uint8_t>(std::clamp(spec * look.gloss, 0.0f, 1.0f) *
                                                     255 * static_cast<float>(covered) / 4);
        }
    }
}

// The pictures of a look, painted when first drawn or read: a start builds every look's button
// but shows none of them.
LookPictures DrawLook(const Look& look) {
    constexpr int n = SequinArt::kPixels;
    const auto bitmaps = std::make_shared<LookBitmaps>();
    const auto paintOnce = [bitmaps, &look](Bitmap LookBitmaps::*part) {
        return [bitmaps, &look, part] {
            if (!std::exchange(bitmaps->painted, true))
                PaintLook(look, bitmaps->base, bitmaps->gloss);
            return std::move((*bitmaps).*part);
        };
    };
    LookPictures pictures;
    pictures.sprite = Sprite::Whole(Texture::Painted(n, n, paintOnce(&LookBitmaps::base),
                                                     std::string("SequinMats/AO-") + look.name),
                                    n);
    pictures.material = Material::Make(Shading::Plain, std::string("SequinMats/mat-") + look.name);
    pictures.material->SetTexture("_Gloss", Texture::Painted(n, n, paintOnce(&LookBitmaps::gloss),
                                                             std::string("gloss-") + look.name));
    return pictures;
}

const LookPictures* LookAt(int n) {
    static std::map<int, LookPictures> drawn;
    if (n < 0 || n >= SequinArt::kLooks) return nullptr;
    auto it = drawn.find(n);
    if (it == drawn.end()) it = drawn.emplace(n, DrawLook(Looks()[static_cast<size_t>(n)])).first;
    return &it->second;
}

// The number after a prefix, if the whole rest is a plain decimal number.
int NumberAfter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size() ||
        name.size() > prefix.size() + 3)
        return -1;
    int n = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A dot: a flat middle of grey `ink`, a ring of grey `ring` from `ringFrom` of its radius out,
// `rimShade` darkening towards the rim; `size` of a sequin's width across.
struct DotLook {
    float ink;
    float ring;
    float ringFrom;
    float rimShade;
    float size;
};

SpritePtr DotSprite(const DotLook& look, const char* name) {
    constexpr int n = 64;
    Bitmap image = MakeDisc(n, look.rimShade);
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            const float x = (static_cast<float>(col) + 0.5f) / n * 2 - 1,
                        y = (static_cast<float>(row) + 0.5f) / n * 2 - 1;
            const float r = Len(x, y);
            const size_t i = image.PixelIndex(col, row);
            const float v = (r > look.ringFrom ? look.ring : look.ink) * image.rgba[i] / 255.0f;
            image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = static_cast<uint8_t>(v * 255);
        }
    }
    return Sprite::Whole(Texture::FromImage(std::move(image), name), n / look.size);
}

// The lit dot's number stays on its flat middle.
constexpr float kColorDotFlat = 0.86f;

}  // namespace

const char* SequinArt::LookName(int look) {
    return look >= 0 && look < kLooks ? Looks()[static_cast<size_t>(look)].name : "";
}

SpritePtr SequinArt::LoadSprite(std::string_view name) {
    const LookPictures* look = LookAt(NumberAfter(name, "SequinMats/AO"));
    return look ? look->sprite : nullptr;
}

MaterialPtr SequinArt::LoadMaterial(std::string_view name) {
    const LookPictures* look = LookAt(NumberAfter(name, "SequinMats/mat"));
    return look ? look->material : nullptr;
}

SpritePtr SequinArt::DotBlack() {
    static SpritePtr dot = DotSprite({0.36f, 0.5f, 0.78f, 0.15f, 0.62f}, "dot-black");
    return dot;
}

SpritePtr SequinArt::DotWhite() {
    static SpritePtr dot = DotSprite({0.82f, 0.66f, 0.78f, 0.15f, 0.62f}, "dot-white");
    return dot;
}

SpritePtr SequinArt::ColorDot() {
    // Larger than the plain dots, with a flat middle that shows the tint as it is, so that the
    // number's ink can be chosen against it.
    static SpritePtr dot = DotSprite({1.0f, 0.85f, kColorDotFlat, 0, 0.8f}, "dot-color");
    return dot;
}

SpritePtr SequinArt::Star() {
    static SpritePtr star = [] {
        constexpr int n = 64;
        Bitmap image{n, n, std::vector<uint8_t>(n * n * 4, 255)};
        for (int row = 0; row < n; ++row) {
            for (int col = 0; col < n; ++col) {
                const float x = (static_cast<float>(col) + 0.5f) / n * 2 - 1,
                            y = (static_cast<float>(row) + 0.5f) / n * 2 - 1;
                // Four thin rays and a soft glow.
                const float rays = std::max(std::exp(-std::fabs(x) * 22) * (1 - std::fabs(y)),
                                            std::exp(-std::fabs(y) * 22) * (1 - std::fabs(x)));
                const float glow = std::exp(-(x * x + y * y) * 9) * 0.8f;
                image.rgba[image.PixelIndex(col, row) + 3] =
                    static_cast<uint8_t>(std::clamp(rays + glow, 0.0f, 1.0f) * 255);
            }
        }
        return Sprite::Whole(Texture::FromImage(std::move(image), "star"), n / 0.1f);
    }();
    return star;
}

SpritePtr SequinArt::Burst() {
    static SpritePtr burst = Sprite::Whole(Texture::FromImage(MakeDisc(24), "burst"), 24);
    return burst;
}

MaterialPtr SequinArt::DotPlainMaterial() {
    static MaterialPtr material = Material::Make(Shading::Plain, "dotMatUnite");
    return material;
}

MaterialPtr SequinArt::DotNumberMaterial() {
    static MaterialPtr material = [] {
        // The ink follows the dot's tint: black or white, whichever reads better.
        auto m = Material::Make(Shading::Number, "dotMatChange");
        m->SetFloat("_NumberScale", 0.55f);
        m->SetFloat("_NumberFit", kColorDotFlat - 0.02f);
        return m;
    }();
    return material;
}

}  // namespace sparvo
