/*
 * Paints each sample shape twice on the same background, once over the whole picture and once
 * within the rectangle it fills, and expects identical bytes. A second comparison proves that the
 * shape left a mark, since two unchanged backgrounds would also be equal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/ShapePainter.h"

namespace sparvo {
namespace {

struct Case {
    std::string name;
    ShapePainter::Shape shape;
    // Low x, low y, high x, high y of the shape without its soft edge: the soft circle at 20, 18
    // with radius 6 gives 14, 12, 26, 24 although its softness is 4.
    ShapePainter::Extent extent;
    float softness;
};

std::vector<uint8_t> Painted(const Case& c, bool within) {
    ShapePainter painter(64, 48);
    painter.Paint(ShapePainter::RoundedBox(32, 24, 30, 20, 6), Color(0.2f, 0.4f, 0.6f, 0.8f));
    const Color color(0.9f, 0.3f, 0.1f, 0.7f);
    if (within) {
        painter.PaintWithin(c.extent, c.shape, color, c.softness);
    } else {
        painter.Paint(c.shape, color, c.softness);
    }
    return painter.Texture("shape")->pixels().rgba;
}

TEST(ShapePainting, WithinItsExtentAShapePaintsTheSamePictureAsOverTheWhole) {
    const ShapePainter::Shape box = ShapePainter::RoundedBox(32, 24, 32, 24, 8);
    const std::vector<Case> cases{
        {"crisp circle", ShapePainter::Circle(20.3f, 17.8f, 9.5f), {10.8f, 8.3f, 29.8f, 27.3f}, 1},
        {"soft circle", ShapePainter::Circle(20, 18, 6), {14, 12, 26, 24}, 4},
        {"circle over the edge", ShapePainter::Circle(60, 2, 10), {50, -8, 70, 12}, 1},
        {"ring", ShapePainter::Ring(40, 30, 8, 3), {30.5f, 20.5f, 49.5f, 39.5f}, 1.5f},
        {"a band of a box",
         [box](float x, float y) { return std::max(box(x, y), std::max(17 - x, x - 26.5f)); },
         {17, 0, 26.5f, 48},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> whole = Painted(c, false);
        EXPECT_EQ(Painted(c, true), whole);
        // A distance of 1e9 everywhere puts each pixel outside the shape, which leaves the bare
        // background.
        EXPECT_NE(whole, Painted({c.name, [](float, float) { return 1e9f; }, {}, 1}, false));
    }
}

}  // namespace
}  // namespace sparvo
