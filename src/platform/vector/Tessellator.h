#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/vector/VectorScene.h"

namespace sparvo {

// One flat colored piece of a drawing: triangles over vertices in the drawing's coordinates.
struct VectorGeometry {
    std::vector<Vector2> vertices;
    std::vector<uint32_t> indices;
    Color color;
};

// Triangulates the drawing's fills (the GLU tessellator, with each shape's winding rule) and
// strokes (the outline of the stroked line with its joins and caps, as one polygon), in drawing
// order.
class Tessellator {
public:
    static std::vector<VectorGeometry> Tessellate(const VectorScene& scene);
    static std::vector<VectorGeometry> TessellateNode(const VectorNode& node);
};

}  // namespace sparvo
