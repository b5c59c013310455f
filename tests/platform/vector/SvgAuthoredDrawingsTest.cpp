// Drawings as authoring programs write them: style sheets, hidden layers, symbols, stroke joins
// and caps, and the flattening options.
#include <gtest/gtest.h>

#include <cmath>

#include "GeometryArea.h"
#include "platform/codec/Color32.h"
#include "platform/vector/SvgParser.h"
#include "platform/vector/Tessellator.h"
#include "support/LogCapture.h"

namespace sparvo {
namespace {

using testing::Area;

std::vector<VectorGeometry> Geometry(const std::string& svg,
                                     const FlattenOptions& options = FlattenOptions{}) {
    std::string error;
    auto scene = SvgParser::Parse(svg, options, &error);
    EXPECT_TRUE(scene) << error;
    return scene ? Tessellator::Tessellate(*scene) : std::vector<VectorGeometry>{};
}

Color32 ColorOf(const VectorGeometry& g) {
    return Color32::From(g.color);
}

TEST(SvgStyleSheets, ElementClassAndIdRulesApplyBySpecificityThenOrder) {
    testing::LogCapture log;
    const auto geometry = Geometry(R"svg(<svg viewBox="0 0 100 100">
        <style><![CDATA[
          /* a comment { fill: black } */
          rect { fill: #00ff00 }
          .warm, .hot { fill: #ff0000 }
          .warm.hot { fill: #ffff00 }
          #special { fill: #0000ff }
          rect.late { fill: #00ffff }
          g rect { fill: #000000 }
          @media print { rect { fill: #ffffff } }
        ]]></style>
        <rect width="1" height="1"/>
        <rect class="warm" width="1" height="1" fill="#123456"/>
        <rect class="hot warm" width="1" height="1"/>
        <rect id="special" class="warm" width="1" height="1"/>
        <rect class="warm" width="1" height="1" style="fill:#ff00ff"/>
        <circle class="late" r="1"/>
        <rect class="late" width="1" height="1"/>
    </svg>)svg");
    ASSERT_EQ(geometry.size(), 7u);
    const Color32 expected[] = {
        {0, 255, 0, 255},    // the element rule
        {255, 0, 0, 255},    // a class rule beats the presentation attribute
        {255, 255, 0, 255},  // two classes beat one
        {0, 0, 255, 255},    // the id beats classes
        {255, 0, 255, 255},  // the element's own style beats the sheet
        {0, 0, 0, 255},      // rect.late is for rects only: a circle keeps black
        {0, 255, 255, 255},  // element and class beat the class alone
    };
    for (size_t i = 0; i < geometry.size(); ++i)
        EXPECT_EQ(ColorOf(geometry[i]), expected[i]) << "shape " << i;
    // The descendant rule and the at-rule are skipped, each kind warned about once.
    EXPECT_EQ(log.Count("style sheet selectors other than"), 1);
    EXPECT_EQ(log.Count("at-rules"), 1);
}

TEST(SvgLayers, DisplayNoneGoesWholeAndHiddenShapesAreNotDrawn) {
    const auto geometry = Geometry(R"svg(<svg viewBox="0 0 100 100">
        <style>.off { display: none }</style>
        <g style="display:none"><rect width="10" height="10" fill="red"/></g>
        <g class="off"><rect width="10" height="10" fill="red"/></g>
        <rect width="10" height="10" fill="red" display="none"/>
        <g visibility="hidden">
          <rect width="10" height="10" fill="red"/>
          <rect width="20" height="10" fill="#00ff00" visibility="visible"/>
        </g>
        <rect width="30" height="10" fill="blue" style="visibility:hidden"/>
        <rect width="40" height="10" fill="blue"/>
    </svg>)svg");
    ASSERT_EQ(geometry.size(), 2u);
    EXPECT_NEAR(Area(geometry[0]), 200, 0.01);  // the visible child of the hidden group
    EXPECT_NEAR(Area(geometry[1]), 400, 0.01);
}

TEST(SvgSymbols, AUsedSymbolFitsItsViewBoxToTheUsesSize) {
    const auto geometry =
        Geometry(R"svg(<svg viewBox="0 0 100 100" xmlns:xlink="http://www.w3.org/1999/xlink">
        <defs><symbol id="dot" viewBox="0 0 10 10"><rect width="10" height="10" fill="red"/></symbol></defs>
        <symbol id="wide" viewBox="0 0 20 10"><rect width="20" height="10" fill="blue"/></symbol>
        <use href="#dot" x="50" y="50" width="20" height="20"/>
        <use xlink:href="#dot"/>
        <use href="#wide" width="10" height="10"/>
    </svg>)svg");
    ASSERT_EQ(geometry.size(), 3u);  // a symbol is drawn only where it is used
    float x0 = 1e9f, y0 = 1e9f;
    for (const Vector2& v : geometry[0].vertices) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
    }
    EXPECT_NEAR(x0, 50, 1e-4);
    EXPECT_NEAR(y0, 50, 1e-4);
    EXPECT_NEAR(Area(geometry[0]), 400, 0.01);
    EXPECT_NEAR(Area(geometry[1]), 100, 0.01);  // no size given: the viewBox as it is
    EXPECT_NEAR(Area(geometry[2]), 50, 0.01);   // fitted whole into the square, centred
}

TEST(SvgStrokes, AStrokeIsOnePolygonWithItsJoinsAndCaps) {
    // An L of two 10-long segments, 2 wide: the two bands cover 39 without their corner.
    struct Case {
        const char* style;
        float area;
    };
    const Case cases[] = {
        {"stroke-linejoin:miter", 40},
        {"stroke-linejoin:bevel", 39.5f},
        {"stroke-linejoin:round", 39 + 3.14159f / 4},
        {"stroke-linejoin:miter;stroke-miterlimit:1.2", 39.5f},  // the miter is 1.41 wide
        {"stroke-linejoin:bevel;stroke-linecap:square", 43.5f},
        {"stroke-linejoin:bevel;stroke-linecap:round", 39.5f + 3.14159f},
    };
    for (const Case& c : cases) {
        const auto geometry =
            Geometry(std::string(R"(<svg viewBox="0 0 20 20"><path d="M0,0 H10 V10"
            fill="none" stroke="red" stroke-width="2" style=")") +
                     c.style + R"("/></svg>)");
        ASSERT_EQ(geometry.size(), 1u) << c.style;
        EXPECT_NEAR(Area(geometry[0]), c.area, 0.05f) << c.style;
    }
    // A closed square, 1 wide: its ring, the corners mitred.
    const auto ring = Geometry(
        R"(<svg viewBox="0 0 20 20"><rect width="10" height="10" fill="none" stroke="red"/></svg>)");
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_NEAR(Area(ring[0]), 40, 0.01);
}

// The contour of a circle of radius 100 flattened with the options.
std::vector<Vector2> CircleContour(const FlattenOptions& options) {
    std::string error;
    auto scene = SvgParser::Parse(
        R"(<svg viewBox="-100 -100 200 200"><circle r="100" fill="red"/></svg>)", options, &error);
    const VectorNode* node = scene ? scene->root.get() : nullptr;
    while (node && node->shapes.empty() && !node->children.empty())
        node = node->children.front().get();
    return node && !node->shapes.empty() ? node->shapes.front().contours.front()
                                         : std::vector<Vector2>{};
}

float LargestChordDeviation(const std::vector<Vector2>& contour) {
    float worst = 0;
    for (size_t i = 0; i < contour.size(); ++i) {
        const Vector2 mid = (contour[i] + contour[(i + 1) % contour.size()]) * 0.5f;
        worst =
            std::max(worst, 100 - (mid - Vector2{100, 100}).Magnitude());  // the viewBox moves it
    }
    return worst;
}

TEST(SvgFlattening, ChordTangentAndSamplingOptionsEachBoundTheCurve) {
    FlattenOptions coarse;
    coarse.maxChordDeviation = 1e9f;
    coarse.maxTangentAngleDeviation = 1e9f;
    EXPECT_EQ(CircleContour(coarse).size(), 4u);  // the ends of its quarter arcs

    FlattenOptions chord = coarse;
    chord.maxChordDeviation = 0.5f;
    const auto byChord = CircleContour(chord);
    EXPECT_LE(LargestChordDeviation(byChord), 0.5f);
    EXPECT_LT(byChord.size(), 100u);

    FlattenOptions tangent = coarse;
    tangent.maxTangentAngleDeviation = 10;
    const size_t byTangent = CircleContour(tangent).size();
    EXPECT_GE(byTangent, 36u);
    EXPECT_LE(byTangent, 44u);

    FlattenOptions sampled;
    sampled.maxChordDeviation = 0.01f;
    sampled.maxTangentAngleDeviation = 0.1f;
    sampled.samplingStepSize = 0.25f;  // four samples a quarter: no finer, whatever else asks
    EXPECT_EQ(CircleContour(sampled).size(), 16u);
}

}  // namespace
}  // namespace sparvo
