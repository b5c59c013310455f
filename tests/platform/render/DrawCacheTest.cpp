/*
 * Checks that drawing a still scene again from kept geometry gives the same result as drawing it
 * anew, and that no change is missed. The fixture lays out a board of sprites; the first test
 * compares recorded draw calls, the second reads pixels off the screen, and the third does so with
 * two cameras. Each round first renders the scene unchanged, then makes one change and looks at
 * the next frame and the one after it. The changes in a list build on one another, so their order
 * is part of the test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawRecording.h"
#include "platform/render/Material.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "support/HeadlessScreen.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessScreen;
using testing::HeadlessWorld;
using testing::Near;

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};

// A board of still sprites, as many as several stretches of the drawing order, each in its own
// sorting order and two textures by turns: a still frame adds again what it drew before, and
// every change must reach the next frame all the same. 48 pixels a unit; the sprites are 6 pixels
// wide, 12 apart.
class StillFrames : public ::testing::Test {
protected:
    static constexpr int kColumns = 20;
    static constexpr int kRows = 30;

    void SetUp() override {
        SortingLayers::Configure({"Default", "Front"});
        camera = &testing::AddSquareCamera(w.world());
        // Two texture objects with equal pixels. Neighbours in the drawing order alternate between
        // them and so never share a texture.
        const TexturePtr textures[2] = {Texture::Solid(1, 1, Color::White()),
                                        Texture::Solid(1, 1, Color::White())};
        for (int i = 0; i < kColumns * kRows; ++i) {
            GameObject& object = w->CreateObject("sprite " + std::to_string(i));
            object.transform().SetLocalPosition(PositionOf(i));
            auto& r = object.AddComponent<SpriteRenderer>();
            // One pixel at 8 a unit is 0.125 units wide, 6 pixels on the screen.
            r.sprite = Sprite::Whole(textures[i % 2], 8);
            r.sortingOrder = i;
            sprites.push_back(&r);
        }
    }

    // Lays the sprites out row by row around the origin. Sprite 310 is column 10 of row 15 and
    // falls exactly on (0, 0); sprite 300 starts that row at x = -2.5.
    static Vector3 PositionOf(int i) {
        return {(static_cast<float>(i % kColumns) - kColumns / 2) * 0.25f,
                (static_cast<float>(i / kColumns) - kRows / 2) * 0.25f, 0};
    }
    // The screen pixel (from the bottom left) of a world point.
    static int PixelX(float x) { return 135 + static_cast<int>(x * 48); }
    static int PixelY(float y) { return 240 + static_cast<int>(y * 48); }

    DrawRecording Record() {
        DrawRecording recording;
        screen.device().RecordInto(&recording);
        screen.Render();
        // The device holds a pointer to the local recording, so it has to be cleared before the
        // function returns.
        screen.device().RecordInto(nullptr);
        return recording;
    }

    // Drawn anew: a view it has not drawn in before and back.
    DrawRecording RecordDrawnAnew() {
        const Vector3 at = camera->transform().localPosition();
        camera->transform().SetLocalPosition(at + Vector3{0.5f, 0, 0});
        // Drawn just to leave the old view; this frame is not recorded.
        screen.Render();
        camera->transform().SetLocalPosition(at);
        return Record();
    }

    static bool SameCalls(const DrawRecording& a, const DrawRecording& b) {
        if (a.calls.size() != b.calls.size()) return false;
        for (size_t i = 0; i < a.calls.size(); ++i) {
            const DrawRecording::Call& x = a.calls[i];
            const DrawRecording::Call& y = b.calls[i];
            if (x.kind != y.kind || x.texture != y.texture || x.blend != y.blend ||
                x.vertices.size() != y.vertices.size() || x.indices != y.indices)
                return false;
            // The sizes are equal by now, so the comparison stays within both buffers; empty ones
            // are skipped because their data may be null. Comparing bytes asks for identical
            // vertices, with no tolerance.
            if (!x.vertices.empty() &&
                std::memcmp(x.vertices.data(), y.vertices.data(),
                            x.vertices.size() * sizeof(DrawRecording::Vertex)) != 0)
                return false;
        }
        return true;
    }

    HeadlessWorld w;
    // Declared after the world, so it is destroyed before the world it draws.
    HeadlessScreen screen{w.world()};
    Camera* camera = nullptr;
    std::vector<SpriteRenderer*> sprites;
};

TEST_F(StillFrames, SendWhatDrawingThemAnewSends) {
    const DrawRecording first = Record();
    // Four corners for each of the 600 sprites, 2400 vertices at least: shows that the whole board
    // is recorded.
    ASSERT_GE(first.vertexCount(), 4u * kColumns * kRows);
    EXPECT_TRUE(SameCalls(first, Record()));

    // Each change in one stretch, the rest added again around it.
    SpriteRenderer& k = *sprites[300];
    // Made outside the list because two entries use it: one gives it to the sprite, and the next
    // changes it while it is in use.
    const MaterialPtr shared = Material::Make(Shading::Additive);
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"color",
         [&] {
             k.color = {1, 0, 0, 1};
         }},
        {"sprite", [&] { k.sprite = Sprite::Whole(Texture::Solid(1, 1, Color::White()), 8); }},
        {"flipX", [&] { k.flipX = true; }},
        {"flipY", [&] { k.flipY = true; }},
        {"material", [&] { k.SetSharedMaterial(shared); }},
        {"the material's gloss",
         [&] { shared->SetTexture("_Gloss", Texture::Solid(1, 1, Color::White())); }},
        {"placement",
         [&] {
             k.transform().SetLocalPosition({0.1f, 0.1f, 0});
         }},
        {"a sprite made",
         [&] {
             GameObject& made = w->CreateObject("made");
             made.AddComponent<SpriteRenderer>().sprite = sprites[0]->sprite;
         }},
        {"numbered",
         [&] {
             k.color = Color::White();
             MaterialPtr numbered = Material::Make(Shading::Number);
             numbered->SetInt("_Number", 8);
             k.SetSharedMaterial(numbered);
             k.transform().SetLocalScale({8, 8, 8});
         }},
        {"the pixels under its number",  // its ink turns from black to white
         [&] {
             // Changes the texture's contents while the sprite and its texture stay the same
             // objects. The texture belongs to this sprite alone since the "sprite" entry, so the
             // rest of the board is untouched.
             Bitmap black = k.sprite->texture->pixels();
             black.rgba = {0, 0, 0, 255};
             k.sprite->texture->SetPixels(black);
         }},
        {"transparent", [&] { k.color = Color::Clear(); }},
    };
    for (const auto& [name, change] : changes) {
        // An extra frame, so that the recording after it is of a scene already drawn unchanged.
        screen.Render();
        const DrawRecording still = Record();
        change();
        w->Step(0);
        const DrawRecording changed = Record();
        // Three checks in turn: the change shows in the calls, the next still frame repeats them,
        // and drawing from scratch gives them too. The first keeps the others from passing on a
        // change that did nothing.
        EXPECT_FALSE(SameCalls(still, changed)) << name;
        EXPECT_TRUE(SameCalls(changed, Record())) << name << ", still again";
        EXPECT_TRUE(SameCalls(changed, RecordDrawnAnew())) << name;
    }
}

TEST_F(StillFrames, DrawEveryChangeInTheNextFrame) {
    SpriteRenderer& k = *sprites[310];
    const Vector3 at = PositionOf(310);
    const int x = PixelX(at.x), y = PixelY(at.y);
    // The sprite covers 132 to 138 across and its neighbour starts at 144, so 141 is the middle of
    // the empty strip.
    const int gapX = x + 6;  // between it and the next in its row
    // Filled in by the step that makes the covering sprite and used by the steps after it, so
    // those cannot be moved ahead of it.
    GameObject* made = nullptr;
    const MaterialPtr shared = Material::Make(Shading::Plain);
    SpriteRenderer* cover = nullptr;
    struct Step {
        std::string name;
        std::function<void()> change;
        int x, y;
        Color32 expected;
    };
    const std::vector<Step> steps = {
        {"color",
         [&] {
             k.color = {1, 0, 0, 1};
         },
         x, y, kRed},
        {"sprite",
         [&] {
             k.color = Color::White();
             // A texture of its own, so that the next step can repaint it without touching the
             // other sprites.
             k.sprite = Sprite::Whole(Texture::Solid(1, 1, {0, 1, 0, 1}), 8);
         },
         x, y, kGreen},
        {"the sprite's pixels",
         [&] {
             Bitmap red = k.sprite->texture->pixels();
             red.rgba = {255, 0, 0, 255};
             k.sprite->texture->SetPixels(red);
         },
         x, y, kRed},
        {"disabled", [&] { k.SetEnabled(false); }, x, y, kBlack},
        {"enabled", [&] { k.SetEnabled(true); }, x, y, kRed},
        {"invisible", [&] { k.visible = false; }, x, y, kBlack},
        {"visible", [&] { k.visible = true; }, x, y, kRed},
        {"a shared material's property",
         [&] {
             k.sprite = sprites[0]->sprite;
             k.color = {1, 0, 0, 1};
             // The whole board shares one material here. The step after this changes nothing but
             // that material and must turn the sprite white; a new material without the gloss then
             // makes it red again.
             for (SpriteRenderer* s : sprites) s->SetSharedMaterial(shared);
         },
         x, y, kRed},
        {"", [&] { shared->SetTexture("_Gloss", Texture::Solid(1, 1, Color::White())); }, x, y,
         kWhite},
        {"another material", [&] { k.SetSharedMaterial(Material::Make(Shading::Plain)); }, x, y,
         kRed},
        {"a sprite made over it",
         [&] {
             made = &w->CreateObject("made");
             made->transform().SetLocalPosition(at);
             cover = &made->AddComponent<SpriteRenderer>();
             cover->sprite = Sprite::Whole(Texture::Solid(1, 1, {0, 1, 0, 1}), 8);
             // Above the board's highest order, 599. At order 0 it falls behind sprite 310 and red
             // shows; in the Front layer it covers it again although its order is still 0, as the
             // layer counts first.
             cover->sortingOrder = 1000;
         },
         x, y, kGreen},
        {"sorting order", [&] { cover->sortingOrder = 0; }, x, y, kRed},
        {"sorting layer", [&] { cover->SetSortingLayer("Front"); }, x, y, kGreen},
        {"deactivated", [&] { made->SetActive(false); }, x, y, kRed},
        {"activated", [&] { made->SetActive(true); }, x, y, kGreen},
        {"destroyed", [&] { w->Destroy(*made); }, x, y, kRed},
        {"placement",
         [&] {
             // 0.125 units are 6 pixels, which moves the sprite onto the strip at 141.
             k.transform().SetLocalPosition(at + Vector3{0.125f, 0, 0});
         },
         gapX, y, kRed},
        {"camera",
         [&] {
             // The camera goes left by the same amount, so the picture shifts 6 pixels right: the
             // sprite now starts at 144 and the strip is black again.
             camera->transform().SetLocalPosition({-0.125f, 0, -10});
         },
         gapX, y, kBlack},
    };
    for (const Step& step : steps) {
        screen.Render();
        screen.Render();  // still: added again
        step.change();
        w->Step(0);
        // The first frame has to pick up the change; the second is still again and must not bring
        // back the older geometry.
        for (int frame = 0; frame < 2; ++frame) {
            screen.Render();
            EXPECT_TRUE(Near(screen.At(step.x, step.y), step.expected))
                << step.name << " frame " << frame;
        }
    }
}

// Two cameras of one view over the same sprites: each keeps its own geometry, and a sprite moved
// is drawn where it went by both, though the first one's draw already worked out its new pixels.
TEST_F(StillFrames, TwoCamerasOfOneViewBothDrawAMove) {
    Camera& second = testing::AddSquareCamera(w.world(), "second camera");
    // What the screen shows is therefore the second camera's picture, drawn after the first has
    // dealt with the move.
    second.depth = camera->depth + 1;  // drawn last, over the whole screen
    SpriteRenderer& k = *sprites[310];
    k.color = {1, 0, 0, 1};
    // Several unchanged frames, so that both cameras have drawn the still scene before the sprite
    // moves.
    for (int frame = 0; frame < 3; ++frame) screen.Render();
    ASSERT_TRUE(Near(screen.At(135, 240), kRed));
    // 6 pixels to the right: the sprite goes from 132-138 to 138-144, so 141 turns red and 133,
    // inside its old place, turns black.
    k.transform().SetLocalPosition({0.125f, 0, 0});
    for (int frame = 0; frame < 2; ++frame) {
        screen.Render();
        EXPECT_TRUE(Near(screen.At(141, 240), kRed)) << frame;
        EXPECT_TRUE(Near(screen.At(133, 240), kBlack)) << frame;
    }
}

}  // namespace
}  // namespace sparvo
