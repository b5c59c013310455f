#pragma once

#include <cmath>

#include "platform/vector/Tessellator.h"

namespace sparvo::testing {

// The sum of the triangles' areas: more than the shape's area wherever triangles overlap.
inline float Area(const VectorGeometry& g) {
    float area = 0;
    for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        const Vector2 a = g.vertices[g.indices[i]], b = g.vertices[g.indices[i + 1]],
                      c = g.vertices[g.indices[i + 2]];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

}  // namespace sparvo::testing
