#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/HeadlessScreen.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessScreen;
using testing::HeadlessWorld;
using testing::Near;

class Rendering : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& cameraObject = w->CreateObject("camera");
        cameraObject.transform().SetLocalPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;  // 10 units over 480 pixels: 48 pixels a unit
        camera->backgroundColor = Color::Black();
    }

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
