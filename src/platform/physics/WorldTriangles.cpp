/*
 * Turns a mesh into world-space triangles under a tree of boxes, then casts rays against them.
 * Make records what it was given, places the triangles and builds the tree; MadeFrom compares that
 * record so that a caller knows when to call Make again. Building reorders the triangle list so
 * that each leaf owns one unbroken run of it. Raycast walks the tree with a small stack, and each
 * hit shortens the reach that later boxes and triangles must fall within.
 */
#include "platform/physics/WorldTriangles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sparvo {

namespace {

constexpr uint32_t kLeafTriangles = 8;

float LargestMagnitude(Vector3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float Axis(Vector3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Whether the part of the ray from its origin to maxDistance passes through the box.
bool RayMeetsBox(const Ray& ray, const Bounds& box, float maxDistance) {
    // Starting at 0 rather than at minus infinity rejects boxes behind the origin and accepts a
    // ray that starts inside one.
    float enter = 0;
    float exit = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float o = Axis(ray.origin, i), d = Axis(ray.direction, i);
        const float lo = Axis(box.min, i), hi = Axis(box.max, i);
        if (d == 0) {
            if (o < lo || o > hi) return false;
            continue;
        }
        float t0 = (lo - o) / d;
        float t1 = (hi - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    return true;
}

}  // namespace

bool WorldTriangles::MadeFrom(const Mesh& mesh, const Matrix4x4& localToWorld) const {
    // Storage addresses and lengths are compared, not the values, which keeps the check cheap on
    // every query; a vertex edited in place goes unnoticed until Forget is called.
    return source_.mesh == &mesh && source_.vertices == mesh.vertices.data() &&
           source_.vertexCount == mesh.vertices.size() &&
           source_.indices == mesh.triangles.data() &&
           source_.indexCount == mesh.triangles.size() && source_.localToWorld.m == localToWorld.m;
}

void WorldTriangles::Make(const Mesh& mesh, const Matrix4x4& localToWorld) {
    source_ = {&mesh,
               mesh.vertices.data(),
               mesh.vertices.size(),
               mesh.triangles.data(),
               mesh.triangles.size(),
               localToWorld};
    Place(mesh, localToWorld);
    BuildTree();
}

void WorldTriangles::Place(const Mesh& mesh, const Matrix4x4& localToWorld) {
    // Each vertex is transformed once here, however many triangles share it.
    std::vector<Vector3> world(mesh.vertices.size());
    for (size_t i = 0; i < world.size(); ++i)
        world[i] = localToWorld.MultiplyPoint3x4(mesh.vertices[i]);
    bounds_.reset();
    // The box takes in vertices that no triangle uses, so it can be larger than the tree's root
    // box.
    for (const Vector3& v : world) {
        if (!bounds_)
            bounds_ = Bounds{v, v};
        else
            bounds_->Encapsulate(v);
    }
    triangles_.clear();
    triangles_.reserve(mesh.triangles.size() / 3);
    // One or two indices left over after the last full triple are ignored.
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const uint32_t ia = mesh.triangles[i], ib = mesh.triangles[i + 1],
                       ic = mesh.triangles[i + 2];
        if (std::max({ia, ib, ic}) >= world.size()) continue;
        const Triangle triangle{world[ia], world[ib] - world[ia], world[ic] - world[ia]};
        // A corner at no finite place is met by no ray.
        if (Finite(triangle.a) && Finite(triangle.e1) && Finite(triangle.e2))
            triangles_.push_back(triangle);
    }
}

void WorldTriangles::BuildTree() {
    nodes_.clear();
    // With no nodes, Raycast finds nothing to visit and reports no hit.
    if (triangles_.empty()) return;
    Bounds all{triangles_[0].a, triangles_[0].a};
    for (const Triangle& t : triangles_) {
        for (const Vector3 corner : {t.a, t.a + t.e1, t.a + t.e2}) all.Encapsulate(corner);
    }
    // AddNode reads this margin, so it is set first. It grows with the mesh's size and its
    // distance from the world origin, where floats are coarser: a mesh spanning -5 to 5 gets 0.01
    // + 0.00006.
    pad_ = 1e-3f * LargestMagnitude(all.size()) +
           1e-5f * (1 + std::max(LargestMagnitude(all.min), LargestMagnitude(all.max)));
    nodes_.reserve(2 * (triangles_.size() / kLeafTriangles + 1));
    AddNode(0, static_cast<uint32_t>(triangles_.size()));
}

// The node of the triangles [first, first + count), after those of its children; its index.
uint32_t WorldTriangles::AddNode(uint32_t first, uint32_t count) {
    // The node is addressed by index throughout, because adding its children may move the nodes to
    // new storage and leave a reference dangling.
    const auto index = static_cast<uint32_t>(nodes_.size());
    nodes_.push_back({});
    const auto begin = triangles_.begin() + first, end = begin + count;
    Bounds box{begin->a, begin->a};
    Bounds centres = box;
    for (auto it = begin; it != end; ++it) {
        for (const Vector3 corner : {it->a, it->a + it->e1, it->a + it->e2})
            box.Encapsulate(corner);
        // Triangles are divided by their centroids, a + (e1 + e2) / 3, so each goes to one side
        // whole.
        centres.Encapsulate(it->a + (it->e1 + it->e2) / 3);
    }
    const Vector3 pad{pad_, pad_, pad_};
    nodes_[index].box = {box.min - pad, box.max + pad};
    const Vector3 spread = centres.size();
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0
                     : spread.y >= spread.z                       ? 1
                                                                  : 2;
    // A run with no spread on its widest axis becomes a leaf even above the usual size, since no
    // split could separate its triangles.
    if (count <= kLeafTriangles || !(Axis(spread, axis) > 0)) {
        nodes_[index].first = first;
        nodes_[index].count = count;
        return index;
    }
    const uint32_t half = count / 2;
    // Only the halves matter, so a partial ordering is enough. Splitting by count keeps both sides
    // filled even when many centroids coincide, which bounds the depth of the tree.
    std::nth_element(begin, begin + half, end, [axis](const Triangle& x, const Triangle& y) {
        return Axis(x.a + (x.e1 + x.e2) / 3, axis) < Axis(y.a + (y.e1 + y.e2) / 3, axis);
    });
    // The first child must be added straight after its parent, as Raycast finds it at the parent's
    // index + 1.
    AddNode(first, half);
    const uint32_t second = AddNode(first + half, count - half);
    // The count stays 0, which marks an inner node. If 20 triangles split down to four leaves of
    // 5, the root is node 0, its children are nodes 1 and 4, and its first is 4.
    nodes_[index].first = second;
    return index;
}

std::optional<float> WorldTriangles::HitInLeaf(const Node& leaf, const Ray& ray, float maxDistance,
                                               bool hitBackFaces) const {
    std::optional<float> best;
    for (uint32_t i = leaf.first; i < leaf.first + leaf.count; ++i) {
        const Triangle& triangle = triangles_[i];
        // Möller-Trumbore.
        const Vector3 p = Vector3::Cross(ray.direction, triangle.e2);
        const float det = Vector3::Dot(triangle.e1, p);
        // The ray runs nearly parallel to the triangle's plane, or the triangle has almost no
        // area; dividing by det would give meaningless results.
        if (std::fabs(det) < 1e-12f) continue;
        // det is the negated dot product of the direction and e1 x e2, so it is negative when the
        // normal points along the ray.
        if (det < 0 && !hitBackFaces) continue;
        const float inv = 1 / det;
        const Vector3 s = ray.origin - triangle.a;
        const float u = Vector3::Dot(s, p) * inv;
        // u and v are the shares of e1 and e2 in the hit point; inside the triangle neither is
        // negative and their sum is at most 1.
        if (u < 0 || u > 1) continue;
        const Vector3 q = Vector3::Cross(s, triangle.e1);
        const float v = Vector3::Dot(ray.direction, q) * inv;
        if (v < 0 || u + v > 1) continue;
        const float t = Vector3::Dot(triangle.e2, q) * inv;
        if (t >= 0 && t <= maxDistance && (!best || t < *best)) best = t;
    }
    return best;
}

std::optional<float> WorldTriangles::Raycast(const Ray& ray, float maxDistance,
                                             bool hitBackFaces) const {
    std::optional<float> best;
    // A median split halves the triangles at each level: 64 levels hold any mesh.
    std::array<uint32_t, 64> pending;
    // Each visit removes one entry and adds at most two, so the stack grows by no more than one
    // per level.
    size_t waiting = 0;
    if (!nodes_.empty()) pending[waiting++] = 0;
    while (waiting > 0) {
        const Node& node = nodes_[pending[--waiting]];
        // A triangle nearer than the best hit so far lies in a box the ray meets before it.
        const float reach = best ? *best : maxDistance;
        if (!RayMeetsBox(ray, node.box, reach)) continue;
        if (node.count > 0) {
            const auto hit = HitInLeaf(node, ray, reach, hitBackFaces);
            // reach already limits the leaf's answer to the best distance, so this comparison only
            // turns away ties.
            if (hit && (!best || *hit < *best)) best = hit;
            continue;
        }
        pending[waiting++] = node.first;
        // The first child goes on last and is therefore visited next. Children are not ordered by
        // distance, so the walk goes on after a hit until the stack is empty.
        pending[waiting++] = static_cast<uint32_t>(&node - nodes_.data()) + 1;
    }
    return best;
}

}  // namespace sparvo
