#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Contrast.h"
#include "platform/render/DrawRecording.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "support/HeadlessScreen.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessScreen;
using testing::HeadlessWorld;
using testing::InkCoverage;
using testing::Near;

class Rendering : public ::testing::Test {
protected:
    void SetUp() override { camera = &testing::AddSquareCamera(w.world()); }

    SpriteRenderer& Square(const std::string& name, Color color, Vector3 at = {}) {
        GameObject& object = w->CreateObject(name);
        object.transform().SetLocalPosition(at);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = Sprite::Whole(Texture::Solid(4, 4, Color::White()), 4);  // one unit
        renderer.color = color;
        return renderer;
    }

    HeadlessWorld w;
    HeadlessScreen screen{w.world()};
    Camera* camera = nullptr;
};

TEST_F(Rendering, SpriteTintAtItsCentreAndBackgroundAround) {
    Square("red", {1, 0, 0});
    screen.Render();
    EXPECT_TRUE(Near(screen.At(135, 240), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(screen.At(135 + 30, 240), {0, 0, 0, 255}));  // beyond half a unit (24 px)
    EXPECT_TRUE(Near(screen.At(135 + 20, 240 + 20), {255, 0, 0, 255}));
}

TEST_F(Rendering, ATextureOutlivesTheRenderersThatDrewIt) {
    // Each screen has a renderer of its own, often at the address of the one before it; the
    // texture's copy on a renderer that has gone must be made anew, never reused or freed twice.
    Square("red", {1, 0, 0});
    for (int i = 0; i < 4; ++i) {
        HeadlessScreen next(w.world());
        next.Render();
        EXPECT_TRUE(Near(next.At(135, 240), {255, 0, 0, 255})) << i;
    }
}

TEST_F(Rendering, APaintedTextureIsPaintedOnceWhenFirstDrawnOrRead) {
    int paints = 0;
    const auto paintGreen = [&paints] {
        ++paints;
        return Texture::Solid(4, 4, {0, 1, 0})->pixels();
    };
    SpriteRenderer& square = Square("painted", Color::White());
    square.sprite = Sprite::Whole(Texture::Painted(4, 4, paintGreen), 4);
    EXPECT_EQ(paints, 0);
    screen.Render();
    screen.Render();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(Near(screen.At(135, 240), {0, 255, 0, 255}));

    const TexturePtr read = Texture::Painted(4, 4, paintGreen);
    EXPECT_EQ(read->pixels().rgba[1], 255);
    EXPECT_EQ(paints, 2);
    const TexturePtr replaced = Texture::Painted(4, 4, paintGreen);
    replaced->SetPixels(Texture::Solid(4, 4, {0, 0, 1})->pixels());
    EXPECT_EQ(replaced->pixels().rgba[2], 255);
    EXPECT_EQ(paints, 2);
}

TEST_F(Rendering, SortingLayerThenOrderThenDistanceDecideWhatIsOnTop) {
    SpriteRenderer& green = Square("green", {0, 1, 0});
    SpriteRenderer& blue = Square("blue", {0, 0, 1}, {0.25f, 0, 0});
    blue.sortingOrder = 1;
    screen.Render();
    EXPECT_TRUE(Near(screen.At(140, 240), {0, 0, 255, 255}));

    SortingLayers::Configure({"Default", "Front"});
    green.SetSortingLayer("Front");
    screen.Render();
    EXPECT_TRUE(Near(screen.At(140, 240), {0, 255, 0, 255}));

    // Same layer and order: the nearer one is drawn last.
    green.SetSortingLayer("Default");
    blue.sortingOrder = 0;
    green.transform().SetLocalPosition({0, 0, -1});
    screen.Render();
    EXPECT_TRUE(Near(screen.At(140, 240), {0, 255, 0, 255}));
    blue.visible = false;
    green.transform().SetLocalPosition({0, 0, 5});
    screen.Render();
    EXPECT_TRUE(Near(screen.At(140, 240), {0, 255, 0, 255}));
}

TEST_F(Rendering, RegisteredRenderersFollowEnablingInAnyOrder) {
    // Removing one renderer moves another into its place: every later removal must still find
    // the right one, and enabling twice must not register twice.
    std::vector<SpriteRenderer*> squares;
    for (int i = 0; i < 40; ++i) squares.push_back(&Square("s" + std::to_string(i), {1, 1, 1}));
    for (int i = 0; i < 40; i += 3) squares[i]->SetEnabled(false);
    for (int i = 39; i >= 0; i -= 4) squares[i]->SetEnabled(false);
    for (int i = 0; i < 40; i += 6) squares[i]->SetEnabled(true);
    squares[1]->gameObject().SetActive(false);
    squares[1]->gameObject().SetActive(true);
    squares[2]->gameObject().SetActive(false);

    std::multiset<const Renderer*> expected;
    for (SpriteRenderer* square : squares)
        if (square->IsActiveAndEnabled()) expected.insert(square);
    const auto& registered = w->Service<RenderRegistry>().renderers();
    EXPECT_EQ(std::multiset<const Renderer*>(registered.begin(), registered.end()), expected);
}

// The drawing order is kept from frame to frame: orders and layers written between frames, and
// renderers coming and going, must each frame give the order a full sort would.
TEST_F(Rendering, TheDrawingOrderFollowsWhatChangesBetweenFrames) {
    SortingLayers::Configure({"Default", "Front"});
    SpriteRenderer& red = Square("red", {1, 0, 0});
    SpriteRenderer& green = Square("green", {0, 1, 0});
    SpriteRenderer& blue = Square("blue", {0, 0, 1});
    const auto top = [&] {
        screen.Render();
        return screen.At(135, 240);
    };
    EXPECT_TRUE(Near(top(), {0, 0, 255, 255}));  // equal layers and orders: the last registered
    red.sortingOrder = 2;
    green.sortingOrder = 1;
    EXPECT_TRUE(Near(top(), {255, 0, 0, 255}));
    green.SetSortingLayer("Front");
    EXPECT_TRUE(Near(top(), {0, 255, 0, 255}));
    green.SetEnabled(false);  // the last registered takes its slot
    EXPECT_TRUE(Near(top(), {255, 0, 0, 255}));
    red.sortingOrder = -1;
    EXPECT_TRUE(Near(top(), {0, 0, 255, 255}));
    green.SetEnabled(true);
    green.SetSortingLayer("Default");
    green.sortingOrder = -1;
    blue.sortingOrder = -2;
    // red and green tie on layer and order: the nearer one is drawn last, whatever their slots.
    red.transform().SetLocalPosition({0, 0, -1});
    EXPECT_TRUE(Near(top(), {255, 0, 0, 255}));
    red.transform().SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(top(), {0, 255, 0, 255}));
    blue.color.a = 0;  // draws nothing, wherever it goes
    blue.sortingOrder = 5;
    EXPECT_TRUE(Near(top(), {0, 255, 0, 255}));
}

// A recorded frame holds the device calls as they were sent: the screen's clear, then one
// geometry call for each run of a texture, the overlays after the sprites of their layer.
TEST_F(Rendering, AFrameIsRecordedAsTheDeviceCallsItMade) {
    SpriteRenderer& left = Square("left", {1, 0, 0}, {-1, 0, 0});
    SpriteRenderer& right = Square("right", {0, 1, 0}, {1, 0, 0});
    right.sprite = left.sprite;
    auto material = Material::Make(Shading::Number, "number");
    material->SetInt("_Number", 8);
    right.SetSharedMaterial(material);
    right.transform().SetLocalScale({3, 3, 3});
    DrawRecording recording;
    screen.device().RecordInto(&recording);
    screen.Render();
    screen.device().RecordInto(nullptr);
    screen.Render();

    std::vector<DrawRecording::Kind> kinds;
    for (const auto& call : recording.calls) kinds.push_back(call.kind);
    using Kind = DrawRecording::Kind;
    ASSERT_EQ(kinds, (std::vector<Kind>{Kind::Target, Kind::Clear, Kind::Target, Kind::Clear,
                                        Kind::Geometry, Kind::Geometry, Kind::Target}));
    EXPECT_EQ(recording.calls[3].clearColor[3], 255);
    const DrawRecording::Call& sprites = recording.calls[4];
    ASSERT_EQ(sprites.vertices.size(), 8u);
    EXPECT_EQ(sprites.indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(sprites.vertices[0].r, 255);  // red, then green
    EXPECT_EQ(sprites.vertices[4].g, 255);
    EXPECT_NEAR(sprites.vertices[0].x, 135 - 48 - 24, 0.01);  // one unit left, half a unit wide
    EXPECT_NEAR(sprites.vertices[0].y, 240 + 24, 0.01);
    EXPECT_EQ(recording.calls[5].vertices.size(), 4u);  // the number, over both
    EXPECT_NE(recording.calls[5].texture, sprites.texture);
    EXPECT_EQ(recording.geometryCalls(), 2);
    EXPECT_EQ(recording.vertexCount(), 12u);
}

TEST_F(Rendering, AMaterialChangedBetweenFramesIsDrawnAnew) {
    SpriteRenderer& dot = Square("dot", Color::White());
    dot.transform().SetLocalScale({3, 3, 3});
    auto material = Material::Make(Shading::Number, "number");
    material->SetInt("_Number", 1);
    dot.SetSharedMaterial(material);
    screen.Render();
    const int one = screen.CountDifferent(135 - 40, 240 - 40, 80, 80, {255, 255, 255, 255}, 60);
    material->SetInt("_Number", 88);
    screen.Render();
    const int eightyEight =
        screen.CountDifferent(135 - 40, 240 - 40, 80, 80, {255, 255, 255, 255}, 60);
    EXPECT_GT(eightyEight, one * 2);
    material->SetColor("_NumberColor", {1, 0, 0});
    screen.Render();
    const int red =
        80 * 80 - screen.CountDifferent(135 - 40, 240 - 40, 80, 80, {255, 0, 0, 255}, 60);
    EXPECT_GT(red, eightyEight / 2);
}

TEST_F(Rendering, CullingMaskAndTintAlphaAndTransparentTargets) {
    SpriteRenderer& hidden = Square("hidden", {1, 1, 1});
    hidden.gameObject().SetLayer(5);
    camera->cullingMask = ~(1u << 5);
    screen.Render();
    EXPECT_TRUE(Near(screen.At(135, 240), {0, 0, 0, 255}));

    // A capture camera: its own target, clear background, read back.
    Square("half", {1, 0, 0, 0.5f});
    GameObject& captureObject = w->CreateObject("capture");
    captureObject.transform().SetLocalPosition({0, 0, -10});
    Camera& capture = captureObject.AddComponent<Camera>();
    capture.orthographic = true;
    capture.orthographicSize = 1;
    capture.backgroundColor = Color::Clear();
    capture.targetTexture = Texture::RenderTarget(64, 64);
    capture.cullingMask = camera->cullingMask;
    screen.Render();
    auto pixels = screen.device().ReadPixels(capture.targetTexture);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->width, 64);
    const auto at = [&](int x, int y) {
        const size_t i = pixels->PixelIndex(x, y);
        return Color32{pixels->rgba[i], pixels->rgba[i + 1], pixels->rgba[i + 2],
                       pixels->rgba[i + 3]};
    };
    EXPECT_EQ(at(1, 1).a, 0);
    // Blended onto clear pixels, the color comes out multiplied by its alpha.
    EXPECT_TRUE(Near(at(32, 32), {128, 0, 0, 128}, 8));
}

TEST_F(Rendering, VertexColoredMeshes) {
    GameObject& object = w->CreateObject("mesh");
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = std::make_shared<Mesh>();
    renderer.mesh->vertices = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
    renderer.mesh->colors = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    renderer.mesh->triangles = {0, 1, 2, 0, 2, 3};
    screen.Render();
    EXPECT_TRUE(Near(screen.At(135, 240), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(screen.At(135 + 110, 240), {0, 0, 0, 255}));
}

TEST_F(Rendering, NumberMaterialWritesOnTheSprite) {
    SpriteRenderer& dot = Square("dot", Color::White());
    dot.transform().SetLocalScale({3, 3, 3});
    auto material = Material::Make(Shading::Number, "number");
    material->SetInt("_Number", 8);
    dot.SetSharedMaterial(material);
    screen.Render();
    // Dark ink somewhere in the middle of the white square, none at its rim.
    EXPECT_GT(screen.CountDifferent(135 - 20, 240 - 30, 40, 60, {255, 255, 255, 255}, 60), 30);
    EXPECT_EQ(screen.CountDifferent(135 - 70, 240 - 70, 8, 8, {255, 255, 255, 255}, 60), 0);
    EXPECT_EQ(dot.sharedMaterial()->GetInt("_Number"), 8);
    dot.material().SetInt("_Number", 3);  // its own copy now
    EXPECT_EQ(material->GetInt("_Number"), 8);
}

// A number drawn on sprites shown at several sizes, on tints from black to white: its digits are
// rasterized at the size they are shown (solid strokes, not a faint mark), in black or white,
// whichever reads on the tint, and not at all where they would be too small to read.
TEST_F(Rendering, NumbersAreDrawnAtTheirShownSizeInAnInkThatReadsOnTheSprite) {
    struct Case {
        Color tint;
        float pixels;  // the sprite's size on the screen
    };
    const Case cases[] = {{{0.16f, 0.18f, 0.2f}, 24},  {{0.47f, 0.47f, 0.47f}, 24},
                          {{0.73f, 0.1f, 0.2f}, 40},   {{0.96f, 0.56f, 0.05f}, 40},
                          {{0.96f, 0.97f, 0.98f}, 96}, {{0.4f, 0.46f, 0.5f}, 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixels) + " px");
        SpriteRenderer& dot = Square("dot", c.tint);
        dot.transform().SetLocalScale(Vector3::One() * (c.pixels / 48));
        auto material = Material::Make(Shading::Number, "number");
        material->SetInt("_Number", 12);
        dot.SetSharedMaterial(material);
        screen.Render();
        const Color tint = Color32::From(c.tint).ToColor();
        const int half = static_cast<int>(c.pixels / 2) - 1;  // inside the sprite's edges
        int top = -1, bottom = -1, solid = 0;
        float contrast = 1;
        for (int y = 240 - half; y < 240 + half; ++y) {
            for (int x = 135 - half; x < 135 + half; ++x) {
                const float ink = InkCoverage(screen.At(x, y), tint);
                if (ink < 0.5f) continue;
                solid += ink > 0.85f;
                contrast = std::max(contrast, ContrastRatio(screen.At(x, y).ToColor(), tint));
                if (top < 0) top = y;
                bottom = y;
            }
        }
        const int height = top < 0 ? 0 : bottom - top + 1;
        EXPECT_LE(static_cast<float>(height), 0.45f * c.pixels + 1);
        EXPECT_GE(static_cast<float>(height), 0.45f * c.pixels - 3);
        EXPECT_GE(static_cast<float>(solid), c.pixels / 2);
        EXPECT_GE(contrast, 4.5f);
        w->DestroyImmediate(dot.gameObject());
    }
    // Under nine pixels tall, a number would be a blur: the sprite shows alone.
    SpriteRenderer& small = Square("small", Color::White());
    small.transform().SetLocalScale(Vector3::One() * (18.0f / 48));
    auto material = Material::Make(Shading::Number, "number");
    material->SetInt("_Number", 8);
    small.SetSharedMaterial(material);
    screen.Render();
    EXPECT_EQ(screen.CountDifferent(135 - 8, 240 - 8, 16, 16, {255, 255, 255, 255}, 8), 0);
}

TEST(Contrast, TheInkReadsOnEveryColorAtFourAndAHalfToOne) {
    EXPECT_NEAR(ContrastRatio(Color::Black(), Color::White()), 21, 1e-3f);
    EXPECT_NEAR(ContrastRatio({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}), 1, 1e-6f);
    EXPECT_EQ(ContrastInk({0.16f, 0.18f, 0.2f}), Color::White());  // guitar's near black
    EXPECT_EQ(ContrastInk({0.96f, 0.97f, 0.98f}), Color::Black());
    EXPECT_EQ(ContrastInk({1, 0, 0}), Color::Black());  // 5.3 : 1, where white gives 4.0
    EXPECT_EQ(ContrastInk({0, 0, 1}), Color::White());
    float worst = 21;
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 5)
            for (int b = 0; b < 256; b += 5) {
                const Color color = Color32{static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                                            static_cast<uint8_t>(b), 255}
                                        .ToColor();
                worst = std::min(worst, ContrastRatio(ContrastInk(color), color));
            }
    EXPECT_GE(worst, 4.5f);
}

TEST(Cameras, ScreenToWorldRoundTripsForBothKinds) {
    HeadlessWorld w;
    HeadlessScreen screen(w.world(), 540, 960);
    for (bool ortho : {false, true}) {
        GameObject& object = w->CreateObject("camera");
        object.transform().SetLocalPosition({1, 2, -12});
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographic = ortho;
        camera.fieldOfView = 50;
        const Vector3 world{2.5f, -3, 0};
        const Vector3 screenPoint = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(screenPoint.z, 12, 1e-4);
        const Vector3 back = camera.ScreenToWorldPoint(screenPoint);
        EXPECT_NEAR(back.x, world.x, 1e-3);
        EXPECT_NEAR(back.y, world.y, 1e-3);
        EXPECT_NEAR(back.z, world.z, 1e-3);
        // The centre of the screen looks at the point straight ahead.
        const Vector3 centre = camera.ScreenToWorldPoint({270, 480, 12});
        EXPECT_NEAR(centre.x, 1, 1e-3);
        EXPECT_NEAR(centre.y, 2, 1e-3);
        const Ray ray = camera.ScreenPointToRay({screenPoint.x, screenPoint.y});
        const Vector3 hit = ray.GetPoint(-ray.origin.z / ray.direction.z);
        EXPECT_NEAR(hit.x, world.x, 1e-3);
        EXPECT_NEAR(hit.y, world.y, 1e-3);
        w->DestroyImmediate(object);
    }
}

}  // namespace
}  // namespace sparvo
