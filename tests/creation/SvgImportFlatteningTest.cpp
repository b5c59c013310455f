#include <gtest/gtest.h>

#include <cmath>

#include "board/SvgLinePivot.h"
#include "creation/SvgImport.h"
#include "creation/SvgImporter.h"
#include "support/HeadlessWorld.h"
#include "support/LogCapture.h"

namespace sparvo {
namespace {

// The points of the first contour of the first shape of a parsed drawing.
std::vector<Vector2> FirstContour(const std::string& svg, float targetResolution,
                                  float pixelsPerUnit) {
    std::string error;
    auto scene = SvgImporter::Parse(svg, targetResolution, pixelsPerUnit, &error);
    EXPECT_TRUE(scene) << error;
    const VectorNode* node = scene ? scene->root.get() : nullptr;
    while (node && node->shapes.empty() && !node->children.empty())
        node = node->children.front().get();
    return node && !node->shapes.empty() ? node->shapes.front().contours.front()
                                         : std::vector<Vector2>{};
}

TEST(SvgImportFlattening, TheOptionsApplyInTheDrawingsOwnUnitsWhateverThePixelsPerUnit) {
    const std::string circle =
        R"(<svg viewBox="0 0 36 36"><circle cx="18" cy="18" r="10" fill="red"/></svg>)";
    // Fine: a chord deviation of 0.01 drawing units, not 0.01 scene units scaled up.
    for (const float pixelsPerUnit : {100.0f, 8.18f}) {
        const auto contour = FirstContour(circle, 10000, pixelsPerUnit);
        ASSERT_GT(contour.size(), 100u);
        for (size_t i = 0; i < contour.size(); ++i) {
            const Vector2 mid = (contour[i] + contour[(i + 1) % contour.size()]) * 0.5f;
            EXPECT_LT(10 - (mid - Vector2{18, 18}).Magnitude(), 0.011f);
        }
    }
    // Coarse (the dot importers): a chord deviation of 300 units keeps a curve's ends alone.
    const auto dot = FirstContour(
        R"(<svg viewBox="0 0 400 400"><circle cx="100" cy="100" r="5" fill="red"/></svg>)", 1, 100);
    EXPECT_EQ(dot.size(), 4u);
}

TEST(SvgImportFlattening, AnUnsupportedFeatureIsWarnedOnceForBothLayers) {
    testing::HeadlessWorld w;
    testing::LogCapture log;
    auto& import = w.Spawn<SvgImport>("SvgImport");
    import.svg = R"svg(<svg viewBox="0 0 100 100">
        <text>hello</text>
        <rect width="50" height="50" fill="red" stroke="black" stroke-dasharray="2 2"/>
    </svg>)svg";
    ASSERT_TRUE(import.Import());
    EXPECT_EQ(log.Count("<text>"), 1);
    EXPECT_EQ(log.Count("stroke-dasharray"), 1);
    EXPECT_EQ(SvgLinePivot::Instance()->transform().childCount(), 2);  // the fill and its stroke
}

}  // namespace
}  // namespace sparvo
