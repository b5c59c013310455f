#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Matrix4x4.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Mesh.h"
#include "platform/physics/Ray.h"

namespace sparvo {

// The triangles of a mesh placed in the world once, in a tree of boxes, so that a ray is tested
// only against the triangles of the boxes it passes through, without transforming a vertex.
class WorldTriangles {
public:
    // Whether these were made from this mesh, in its present storage, with this placement.
    bool MadeFrom(const Mesh& mesh, const Matrix4x4& localToWorld) const;
    // Places the mesh's triangles; a triangle naming a vertex the mesh does not have is left out.
    void Make(const Mesh& mesh, const Matrix4x4& localToWorld);
    // Forgets the mesh, so that the next MadeFrom is false.
    void Forget() { source_ = {}; }

    // The box around every vertex of the mesh; nothing for a mesh with no vertex.
    const std::optional<Bounds>& bounds() const { return bounds_; }
    size_t count() const { return triangles_.size(); }

    // The nearest distance along the ray at which it meets a triangle within maxDistance; back
    // faces (whose normal, e1 x e2, points along the ray) only when asked.
    std::optional<float> Raycast(const Ray& ray, float maxDistance, bool hitBackFaces) const;

private:
    // A corner and the two edges from it, as the ray test uses them.
    struct Triangle {
        Vector3 a, e1, e2;
    };
    // A box of the tree around its triangles, made a little larger so that rounding never turns
    // a hit away. A leaf holds `count` triangles from `first`; an inner node's children are the
    // next node and the node at `first`.
    struct Node {
        Bounds box;
        uint32_t first = 0;
        uint32_t count = 0;
    };
    // What the triangles were made from: a mesh in its storage of that moment, and the placement.
    struct Source {
        const Mesh* mesh = nullptr;
        const Vector3* vertices = nullptr;
        size_t vertexCount = 0;
        const uint32_t* indices = nullptr;
        size_t indexCount = 0;
        Matrix4x4 localToWorld;
    };

    void Place(const Mesh& mesh, const Matrix4x4& localToWorld);
    void BuildTree();
    uint32_t AddNode(uint32_t first, uint32_t count);
    std::optional<float> HitInLeaf(const Node& leaf, const Ray& ray, float maxDistance,
                                   bool hitBackFaces) const;

    Source source_;
    std::vector<Triangle> triangles_;
    std::vector<Node> nodes_;
    std::optional<Bounds> bounds_;
    float pad_ = 0;
};

}  // namespace sparvo
