/*
 * Sends SVG text through the parser and the tessellator and judges the result by triangle areas,
 * vertex bounds, colours and logged warnings. Geometries are looked up by index in document order,
 * and a shape that draws nothing leaves no entry, so adding or moving a shape in a test's SVG
 * shifts the numbers below it. Curved shapes get wider tolerances because they are flattened into
 * straight chords. The last test builds its scene by hand and so reaches the tessellator without
 * the parser.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GeometryArea.h"
#include "platform/codec/Color32.h"
#include "platform/engine/Random.h"
#include "platform/vector/SvgParser.h"
#include "platform/vector/Tessellator.h"
#include "support/LogCapture.h"

namespace sparvo {
namespace {

using testing::Area;

// A parse error marks the test as failed and shows the parser's message, but the test goes on with
// an empty scene: gtest's ASSERT macros cannot be used in a function that returns a value.
VectorScene MustParse(const std::string& svg) {
    std::string error;
    auto scene = SvgParser::Parse(svg, FlattenOptions{}, &error);
    EXPECT_TRUE(scene) << error;
    return scene ? std::move(*scene) : VectorScene{};
}

// Every vertex of every geometry's triangles, with its bounds.
struct Extent {
    // The box starts inside out, so the first point sets both ends of each axis. With no points it
    // stays that way, x0 above x1.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Add(Vector2 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
};

Extent ExtentOf(const VectorGeometry& g) {
    Extent e;
    for (const Vector2& v : g.vertices) e.Add(v);
    return e;
}

TEST(SvgShapes, BasicShapesFillTheirAreas) {
    const auto geometry = Tessellator::Tessellate(
        MustParse(R"svg(<svg viewBox="0 0 100 100" xmlns="http://www.w3.org/2000/svg">
        <rect x="10" y="10" width="20" height="10" fill="#ff0000"/>
        <circle cx="50" cy="50" r="10" fill="rgb(0,255,0)"/>
        <ellipse cx="80" cy="20" rx="10" ry="5" style="fill: blue"/>
        <polygon points="0,100 10,80 20,100" fill="#abc"/>
        <rect x="60" y="60" width="20" height="20" rx="5" fill="#123456"/>
        <path d="M 0 0 L 10 0 L 10 10 Z m 20 0 h 10 v 10 h -10 z" fill="#00f"/>
    </svg>)svg"));
    ASSERT_EQ(geometry.size(), 6u);
    EXPECT_NEAR(Area(geometry[0]), 200, 0.1);
    EXPECT_NEAR(Area(geometry[1]), 3.14159f * 100, 3);
    EXPECT_NEAR(Area(geometry[2]), 3.14159f * 50, 2);
    // A triangle with base 20 and height 20.
    EXPECT_NEAR(Area(geometry[3]), 200, 0.1);
    // Rounding with radius 5 cuts (4 - pi) * 25, about 21.5, from the square's 400.
    EXPECT_NEAR(Area(geometry[4]), 400 - (4 - 3.14159f) * 25, 2);
    // One path, one geometry: a triangle of 50 and a square of 100. Z puts the current point back
    // at 0 0, and the relative m counts from there, so the square starts at x 20 and does not
    // touch the triangle.
    EXPECT_NEAR(Area(geometry[5]), 150, 0.1);
    EXPECT_EQ(Color32::From(geometry[1].color), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Color32::From(geometry[2].color), (Color32{0, 0, 255, 255}));
    // A three-digit colour doubles each digit: #abc is #aabbcc.
    EXPECT_EQ(Color32::From(geometry[3].color), (Color32{0xaa, 0xbb, 0xcc, 255}));
}

TEST(SvgShapes, TransformsComposeDownTheTree) {
    const auto geometry = Tessellator::Tessellate(MustParse(R"svg(<svg viewBox="0 0 100 100">
        <g transform="translate(50,50)"><g transform="scale(2)"><rect width="10" height="10" fill="red"/></g></g>
        <rect width="10" height="10" fill="red" transform="rotate(90 5 5)"/>
        <rect width="10" height="10" fill="red" transform="matrix(1 0 0 1 20 30)"/>
        <rect width="10" height="10" fill="red" transform="skewX(45)"/>
    </svg>)svg"));
    ASSERT_EQ(geometry.size(), 4u);
    const Extent a = ExtentOf(geometry[0]);
    // The inner scale applies first: 0 to 10 becomes 0 to 20 and then moves to 50 to 70. In the
    // opposite order the left edge would be at 100.
    EXPECT_NEAR(a.x0, 50, 1e-4);
    EXPECT_NEAR(a.x1, 70, 1e-4);
    const Extent b = ExtentOf(geometry[1]);
    // A quarter turn about its own centre puts the square back on itself. Turned about the origin
    // it would lie at x -10 to 0.
    EXPECT_NEAR(b.x0, 0, 1e-4);
    EXPECT_NEAR(b.y1, 10, 1e-4);
    const Extent c = ExtentOf(geometry[2]);
    EXPECT_NEAR(c.x0, 20, 1e-4);
    EXPECT_NEAR(c.y0, 30, 1e-4);
    const Extent d = ExtentOf(geometry[3]);
    EXPECT_NEAR(d.x1, 20, 1e-3);  // the bottom edge slides 10 along
}

TEST(SvgShapes, PathCommandsRelativeAbsoluteCurvesAndArcs) {
    const auto geometry = Tessellator::Tessellate(MustParse(R"svg(<svg viewBox="0 0 100 100">
        <path d="M0,0H10V10H0z" fill="red"/>
        <path d="M 20 0 a 5 5 0 1 0 0.001 0 z" fill="red"/>
        <path d="M40 10 C40 0 50 0 50 10 S60 20 60 10 Q 55 30 50 20 T 40 10" fill="red"/>
        <path d="M70,10l10-10,10,10-10,10z" fill="red" fill-rule="evenodd"/>
    </svg>)svg"));
    ASSERT_EQ(geometry.size(), 4u);
    EXPECT_NEAR(Area(geometry[0]), 100, 0.01);
    // The arc ends 0.001 beside its start and takes the long way round, which makes nearly a full
    // circle. With equal end points SVG leaves an arc out altogether.
    EXPECT_NEAR(Area(geometry[1]), 3.14159f * 25, 1);
    EXPECT_GT(Area(geometry[2]), 50);
    // In this path a minus sign also separates numbers. The points are 70,10 80,0 90,10 and 80,20,
    // a diamond with both diagonals 20 long: 20 * 20 / 2 = 200.
    EXPECT_NEAR(Area(geometry[3]), 200, 0.01);
}

TEST(SvgShapes, StrokesOpacityUseAndFillRules) {
    const auto geometry = Tessellator::Tessellate(
        MustParse(R"svg(<svg viewBox="0 0 100 100" xmlns:xlink="http://www.w3.org/1999/xlink">
        <defs><rect id="tile" width="10" height="10" fill="red"/></defs>
        <use xlink:href="#tile" x="50" y="50"/>
        <line x1="0" y1="0" x2="10" y2="0" stroke="black" stroke-width="2"/>
        <g opacity="0.5"><rect width="10" height="10" fill="blue" fill-opacity="0.5"/></g>
        <path d="M0,0h30v30h-30z M10,10h10v10h-10z" fill="green" fill-rule="evenodd"/>
        <rect width="5" height="5" fill="none" stroke="none"/>
    </svg>)svg"));
    // Six drawable elements give four entries: the rectangle inside defs is drawn only through its
    // use, and the last one has neither fill nor stroke.
    ASSERT_EQ(geometry.size(), 4u);
    EXPECT_NEAR(ExtentOf(geometry[0]).x0, 50, 1e-4);
    EXPECT_NEAR(Area(geometry[1]), 20, 0.01);  // 10 long, 2 wide
    // Group opacity and fill opacity multiply: 0.5 * 0.5.
    EXPECT_NEAR(geometry[2].color.a, 0.25f, 1e-4);
    // 900 less 100. Both squares wind the same way, so the hole depends on the even-odd rule; the
    // nonzero rule would fill it.
    EXPECT_NEAR(Area(geometry[3]), 800, 0.1);  // the hole is left out
}

TEST(SvgShapes, UnsupportedFeaturesAreSkippedWithOneWarningEach) {
    // Created before the parse, whose warnings it has to catch.
    testing::LogCapture log;
    auto scene = MustParse(R"svg(<svg viewBox="0 0 10 10">
        <text x="0" y="0">hello</text><text>again</text>
        <rect width="1" height="1" fill="red" clip-path="url(#c)"/>
        <path d="M0 0 L 5 5 X 3" fill="red"/>
    </svg>)svg");
    EXPECT_EQ(log.Count("<text>"), 1);
    EXPECT_EQ(log.Count("clip-path"), 1);
    EXPECT_EQ(log.Count("the path command X"), 1);
    // Kinds are counted, not places: the two text elements are one of the three.
    EXPECT_EQ(scene.skippedFeatures, 3);
    std::string error;
    // Well-formed XML with the wrong root element is refused too. The message checked below
    // belongs to the second call, whose input is cut off inside a tag.
    EXPECT_FALSE(SvgParser::Parse("<html/>", FlattenOptions{}, &error));
    EXPECT_FALSE(SvgParser::Parse("<svg", FlattenOptions{}, &error));
    EXPECT_NE(error.find("not XML"), std::string::npos);
}

TEST(SvgShapes, NumbersPastAFloatsRangeAreRefusedAndOverflowingShapesSkipped) {
    // The largest float is about 3.4e38, so 1e39 does not fit. The arc's 3e38 and the scaled
    // square's 1e30 do fit, but what is computed from them does not: 1e30 * 1e30 is 1e60.
    testing::LogCapture log;
    const auto scene = MustParse(R"svg(<svg viewBox="0 0 100 1e39" width="1e39">
        <rect width="10" height="10" fill="red" stroke="black" stroke-width="1e39" opacity="nan"/>
        <path d="M0 0 L1e39 0 L5 5 Z" fill="red"/>
        <circle cx="5" cy="5" r="1e39" fill="red"/>
        <path d="M3e38 0 A3e38 3e38 0 1 1 -3e38 0 Z" fill="red"/>
        <g transform="scale(1e30)"><rect width="1e30" height="1e30" fill="red"/></g>
    </svg>)svg");
    EXPECT_EQ(scene.height, 0);  // the viewBox is refused whole; nor is the width taken
    EXPECT_EQ(scene.width, 0);
    // Checked before tessellating, so the warning comes from the parse; it appears once although
    // several shapes overflow.
    EXPECT_EQ(log.Count("coordinates out of range", LogLevel::Warning), 1);
    const auto geometry = Tessellator::Tessellate(scene);
    ASSERT_EQ(geometry.size(), 2u);  // the first rectangle's fill and its stroke, 1 wide
    EXPECT_NEAR(Area(geometry[0]), 100, 0.01);
    // The opacity "nan" is ignored and leaves the shape opaque.
    EXPECT_NEAR(geometry[0].color.a, 1, 1e-6);
    // The refused stroke width falls back to 1, which gives a ring of 4 * 10 * 1 around the
    // square.
    EXPECT_NEAR(Area(geometry[1]), 40, 0.01);
    for (const VectorGeometry& g : geometry) {
        for (const Vector2& v : g.vertices) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    }
}

TEST(SvgShapes, NumbersAfterACloseEndThePathData) {
    testing::LogCapture log;
    const auto geometry = Tessellator::Tessellate(
        MustParse(R"svg(<svg viewBox="0 0 10 10"><path d="M0 0 H10 V10 Z 5 5 L 0 10" fill="red"/>
        </svg>)svg"));
    ASSERT_EQ(geometry.size(), 1u);
    // What came before the bad data is kept: the triangle 0,0 10,0 10,10 with area 50.
    EXPECT_NEAR(Area(geometry[0]), 50, 0.01);
    EXPECT_EQ(log.Count("malformed path data"), 1);
}

TEST(SvgShapes, UsesThatMultiplyStopAtTheElementBudget) {
    testing::LogCapture log;
    // Each copy of "a" holds two more copies of itself: without a budget, 2^64 elements.
    const auto scene = MustParse(R"svg(<svg viewBox="0 0 10 10">
        <g id="a"><rect width="1" height="1" fill="red"/><use href="#a"/><use href="#a"/></g>
    </svg>)svg");
    int shapes = 0;
    // Walks the tree with its own stack rather than by recursion, so deeply nested copies cannot
    // exhaust the call stack. The order of the visit does not matter for a sum.
    std::vector<const VectorNode*> pending = {scene.root.get()};
    while (!pending.empty()) {
        const VectorNode* node = pending.back();
        pending.pop_back();
        shapes += static_cast<int>(node->shapes.size());
        for (const auto& child : node->children) pending.push_back(child.get());
    }
    // Reaching the budget does not fail the parse: the shapes read up to then stay in the scene.
    EXPECT_GT(shapes, 1000);
    EXPECT_LT(shapes, 100000);
    EXPECT_EQ(log.Count("past the first 100000", LogLevel::Warning), 1);
}

TEST(SvgShapes, AFillThatCrossesItselfTooOftenIsSkippedQuickly) {
    testing::LogCapture log;
    // A 3,000-point polygon through random points crosses itself about a million times, which
    // keeps the tessellator busy for minutes; the square beside it is drawn.
    VectorScene scene;
    scene.root = std::make_unique<VectorNode>();
    VectorShape tangle, square;
    tangle.contours.emplace_back();
    // A fixed seed gives the same polygon on every run.
    Random::InitState(7);
    for (int i = 0; i < 3000; ++i)
        tangle.contours[0].push_back({Random::Range(0.0f, 100.0f), Random::Range(0.0f, 100.0f)});
    square.contours.push_back({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    scene.root->shapes = {tangle, square};
    const auto geometry = Tessellator::Tessellate(scene);
    // The skipped tangle leaves no empty entry, so the square is at index 0 although it was added
    // second.
    ASSERT_EQ(geometry.size(), 1u);
    EXPECT_NEAR(Area(geometry[0]), 100, 0.01);
    EXPECT_EQ(log.Count("crosses itself"), 1);
}

}  // namespace
}  // namespace sparvo
