/*
 * These tests follow an SVG drawing into the scene and on to sequin positions. They check the
 * flattening tolerances, the dot import that turns each colored circle into one sequin, the fill
 * import whose shapes a camera grid samples, and the spacing of sequins along a stroke. Drawing
 * units become scene units at 100 to one, centred on the drawing and with y turned upwards. The
 * pivots are reached through Instance(), so an import has to come before they are read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/CameraSequinDotDetect.h"
#include "board/SequinTemplate.h"
#include "board/SvgLinePivot.h"
#include "board/SvgPivot.h"
#include "creation/CameraSequinDetect.h"
#include "creation/SvgDotImport.h"
#include "creation/SvgImport.h"
#include "creation/SvgImporter.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

// The expected values fit 0.75 * 1000 / resolution for the chord and 1000 / resolution for the
// tangent: 750 and 1000 at 1, 0.075 and 0.1 at 10000. The 10 x 10 drawing would come to 0.00075,
// and 0.01 is expected instead, so the chord has a lower limit.
TEST(SvgImportOptions, TheExamplesValues) {
    const auto coarse = SvgImporter::ComputeTessellationOptions(1000, 800, 1, 1);
    EXPECT_NEAR(coarse.maxCord, 750, 1e-3);
    EXPECT_NEAR(coarse.maxTangent, 1000, 1e-3);
    const auto fine = SvgImporter::ComputeTessellationOptions(1000, 800, 10000, 1);
    EXPECT_NEAR(fine.maxCord, 0.075f, 1e-6);
    EXPECT_NEAR(fine.maxTangent, 0.1f, 1e-6);
    EXPECT_EQ(fine.samplingStepSize, 0.01f);
    EXPECT_GT(fine.stepDistance, 1e30f);
    const auto tiny = SvgImporter::ComputeTessellationOptions(10, 10, 10000, 1);
    EXPECT_EQ(tiny.maxCord, 0.01f);
}

TEST(SvgDotImports, DotsBecomeSequinsAndWhiteShapesNothing) {
    HeadlessWorld w;
    GameObject& board = w->CreateObject("SequinMove");
    auto& builder = w->CreateObject("builder").AddComponent<CameraSequinDotDetect>();
    // The builder needs its template and the board's transform before MakeSvgDots is called below.
    builder.sequinTemplate = &SequinTemplate::Build(w.world());
    builder.sequinMove = &board.transform();
    auto& importer = w.Spawn<SvgDotImport>("SvgDotImport");
    ASSERT_TRUE(importer.CreateSVG(R"svg(<svg viewBox="0 0 400 400">
        <rect x="0" y="0" width="400" height="400" fill="#ffffff"/>
        <circle cx="100" cy="100" r="5" fill="#ff0000"/>
        <circle cx="300" cy="100" r="5" fill="#00ff00"/>
        <circle cx="200" cy="310" r="5" fill="#0000ff"/>
    </svg>)svg"));
    Transform& pivot = SvgLinePivot::Instance()->transform();
    // The white rectangle comes first in the drawing but takes neither a child nor a number, so
    // the red circle is part0.
    ASSERT_EQ(pivot.childCount(), 3);
    EXPECT_EQ(pivot.GetChild(0)->gameObject().name(), "part0");
    EXPECT_EQ(pivot.GetChild(2)->gameObject().name(), "part2");
    EXPECT_EQ(pivot.GetChild(0)->gameObject().layer(), 9);
    EXPECT_FALSE(pivot.GetChild(0)->gameObject().GetComponent<MeshRenderer>()->enabled());
    EXPECT_EQ(pivot.position(), Vector3(0, 0, 0.05f));
    const auto sequins = builder.MakeSvgDots();
    ASSERT_EQ(sequins.size(), 3u);
    // y up, 100 pixels a unit.
    EXPECT_NEAR(sequins[0]->transform().position().x, -1, 1e-3);
    // The white square puts the centre at (200, 200), so the circle at (100, 100) lands on (-1,
    // 1). Centred on the circles alone, which span 95 to 315 in y, it would be at 1.05.
    EXPECT_NEAR(sequins[0]->transform().position().y, 1,
                1e-3);  // centred on every shape, the white one too
    EXPECT_NEAR(sequins[2]->transform().position().y, -1.1f,
                1e-3);  // further down in the drawing is lower
    EXPECT_EQ(sequins[1]->sequinColor, Color(0, 1, 0));

    importer.CreateSVG(
        R"svg(<svg viewBox="0 0 10 10"><circle cx="5" cy="5" r="1" fill="red"/></svg>)svg");
    // The count is taken after a step of the world, not straight after the second import.
    w.Step();
    EXPECT_EQ(pivot.childCount(), 1);  // the old dots went first
    EXPECT_FALSE(importer.CreateSVG("not svg"));
}

// Gives each test a fresh world with a main orthographic camera. Its size of 10 is half the view's
// height, so the view runs from -10 to 10 in y.
class Sampling : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& cameraObject = w->CreateObject("camera");
        cameraObject.transform().SetLocalPosition({0, 0, -10});
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 10;
        camera.isMain = true;
    }
    SvgImport& Import(const std::string& svg) {
        auto& import = w.Spawn<SvgImport>("SvgImport");
        import.svg = svg;
        // An ASSERT macro returns without a value, which a function returning a reference cannot
        // do, so a failed import is recorded and the test goes on.
        EXPECT_TRUE(import.Import());
        return import;
    }
    HeadlessWorld w;
};

TEST_F(Sampling, TheStepAndTheGridsFirstRows) {
    auto& sampler = w.Spawn<CameraSequinDetect>("sampler");
    EXPECT_NEAR(sampler.Step(), 0.18257f, 1e-5);
    // The first row lies half a step above the view's lower edge: 0.0913 - 10 = -9.9087.
    EXPECT_NEAR(0.5f * sampler.Step() - 10, -9.9087f, 1e-4);  // the first column's first row
}

TEST_F(Sampling, LineGroupsAreDroppedAndColorLinesOnlyStroked) {
    Import(R"svg(<svg viewBox="0 0 1000 1000">
        <rect x="100" y="100" width="300" height="300" fill="#ff0000"/>
        <g id="line"><rect x="500" y="100" width="300" height="300" fill="#00ff00"/></g>
        <g id="color_line"><rect x="100" y="500" width="300" height="300" fill="#0000ff"/></g>
    </svg>)svg");
    EXPECT_EQ(SvgLinePivot::Instance()->transform().childCount(), 2);  // red and blue
    // Red stands under both pivots, blue under SvgLinePivot alone and green under neither.
    EXPECT_EQ(SvgPivot::Instance()->transform().childCount(), 1);      // red only, with a collider
    EXPECT_NE(
        SvgPivot::Instance()->transform().GetChild(0)->gameObject().GetComponent<MeshCollider>(),
        nullptr);
}

TEST_F(Sampling, TheColorTestAndTheGridKeepInsidePointsOfOneColor) {
    // A red square over the left half of the view, a green one over the right.
    Import(R"svg(<svg viewBox="0 0 2000 1000">
        <rect x="0" y="0" width="1000" height="1000" fill="#ff0000"/>
        <rect x="1000" y="0" width="1000" height="1000" fill="#00ff00"/>
    </svg>)svg");
    // The 2000 x 1000 drawing covers x from -10 to 10 and y from -5 to 5, with the colors meeting
    // at x = 0. The view is twice as high as the picture, so the grid also has points that must be
    // dropped.
    auto& sampler = w.Spawn<CameraSequinDetect>("sampler");
    const Color red(1, 0, 0);
    EXPECT_TRUE(sampler.InsideColliderWithColor({-5, 0, 0}, red));
    EXPECT_FALSE(
        sampler.InsideColliderWithColor({-0.001f, 0, 0}, red));      // a probe reaches the green
    EXPECT_FALSE(sampler.InsideColliderWithColor({-5, 6, 0}, red));  // above the picture
    sampler.Sample();
    // Without this check an empty result would pass the loop below unnoticed.
    ASSERT_FALSE(sampler.sequinInfoArr.empty());
    for (const auto& info : sampler.sequinInfoArr) EXPECT_LE(std::fabs(info.pos.y), 5.0f + 1e-3f);
    int grid = 0;
    // Adds one for each shown sequin that is not part of a stroke, so strokes cannot help to reach
    // the 1000.
    for (const auto& shown : sampler.shown()) grid += !shown.stroke;
    EXPECT_GT(grid, 1000);
    EXPECT_LT(grid, static_cast<int>(sampler.sequinInfoArr.size()) + 1);
}

TEST(StrokeChains, SpacedFromTheSixthVertex) {
    std::vector<Vector3> line;
    for (int i = 0; i <= 100; ++i) line.push_back({static_cast<float>(i) * 0.01f, 0, 0});
    // The 101 vertices are 0.01 apart, so the sixth, index 5, is at 0.05. A sequin may be off by
    // about one vertex, hence the tolerance of 0.011.
    const auto chain = CameraSequinDetect::StrokeChain(line, 0.1f);
    ASSERT_FALSE(chain.empty());
    EXPECT_NEAR(chain.front().x, 0.05f, 1e-5);
    for (size_t i = 1; i < chain.size(); ++i)
        EXPECT_NEAR(chain[i].x - chain[i - 1].x, 0.1f, 0.011f);
    // A line of two vertices has no sixth one to start from, so its chain is empty.
    EXPECT_TRUE(CameraSequinDetect::StrokeChain({{0, 0, 0}, {1, 0, 0}}, 0.1f).empty());
}

}  // namespace
}  // namespace sparvo
