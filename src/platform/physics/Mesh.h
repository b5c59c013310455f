#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace sparvo {

// Triangles with a color per vertex, in the local space of their object.
struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;  // one per vertex; white where missing
    std::vector<uint32_t> triangles;

    void Clear() {
        vertices.clear();
        colors.clear();
        triangles.clear();
    }
    bool empty() const { return triangles.empty(); }
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace sparvo
