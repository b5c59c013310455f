#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace sparvo {

enum class FillRule { NonZero, EvenOdd };
enum class LineJoin { Miter, Round, Bevel };
enum class LineCap { Butt, Round, Square };

// One drawn shape: its outline as flattened contours (in the drawing's root coordinates, y down,
// every transform applied), its fill and its stroke.
struct VectorShape {
    std::vector<std::vector<Vector2>> contours;
    std::vector<bool> closed;  // per contour
    bool filled = true;
    Color fill = Color::Black();
    FillRule fillRule = FillRule::NonZero;
    bool stroked = false;
    Color stroke = Color::Black();
    float strokeWidth = 1;  // in root coordinates
    LineJoin lineJoin = LineJoin::Miter;
    LineCap lineCap = LineCap::Butt;
    float miterLimit = 4;  // a longer miter (as a multiple of the width) is bevelled
};

// A node of the drawing: an element with an id, its own shapes and its child nodes.
struct VectorNode {
    std::string id;
    std::vector<VectorShape> shapes;
    std::vector<std::unique_ptr<VectorNode>> children;

    // The first node (depth first) with this id, or null.
    VectorNode* Find(const std::string& nodeId);
    // A deep copy of the node and everything under it.
    std::unique_ptr<VectorNode> Copy() const;
};

// A parsed drawing.
struct VectorScene {
    std::unique_ptr<VectorNode> root = std::make_unique<VectorNode>();
    float width = 0, height = 0;  // the drawing's size in its own units
    int skippedFeatures = 0;      // unsupported features met (each was warned about once)

    VectorScene Copy() const;
};

}  // namespace sparvo
