/*
 * Answers ray casts, point queries and world bounds for three shapes, each where its test is
 * simplest. The box carries the ray into its local space and scales the distance back, the sphere
 * is tested in the world with a single radius, and the mesh hands the ray to its cached world
 * triangles. Enabling a collider enters it in the world's Physics service, whose queries call
 * these methods, and disabling takes it out again.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"

namespace sparvo {

namespace {

// The list must hold at least one point, because the first one seeds the box; starting from a zero
// box would draw in the world origin.
Bounds BoundsOfPoints(const Matrix4x4& m, std::initializer_list<Vector3> points) {
    auto it = points.begin();
    Vector3 first = m.MultiplyPoint3x4(*it);
    Bounds b{first, first};
    for (++it; it != points.end(); ++it) b.Encapsulate(m.MultiplyPoint3x4(*it));
    return b;
}

// Slab test against an axis-aligned box; the entry distance, or the exit one from inside.
std::optional<float> RayBox(const Ray& ray, Vector3 min, Vector3 max, float maxDistance,
                            bool hitBackFaces) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float lo[3] = {min.x, min.y, min.z};
    const float hi[3] = {max.x, max.y, max.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it misses unless its origin
        // already lies between them.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t0 = (lo[i] - o[i]) / d[i];
        float t1 = (hi[i] - o[i]) / d[i];
        // A ray running toward the negative side crosses the high face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    // A negative enter means the origin is inside the box or already past it; exit tells the two
    // apart, being negative as well when the box lies behind.
    if (enter >= 0) return enter <= maxDistance ? std::optional<float>(enter) : std::nullopt;
    if (hitBackFaces && exit >= 0 && exit <= maxDistance) return exit;  // starting inside
    return std::nullopt;
}

}  // namespace

void Collider::OnEnable() {
    world().Service<Physics>().Add(*this);
}
void Collider::OnDisable() {
    world().Service<Physics>().Remove(*this);
}

Bounds BoxCollider::bounds() const {
    const Vector3 h = size * 0.5f;
    const Matrix4x4& m = transform().localToWorldMatrix();
    const Vector3 c = center;
    return BoundsOfPoints(
        m, {c + Vector3{-h.x, -h.y, -h.z}, c + Vector3{h.x, -h.y, -h.z},
            c + Vector3{-h.x, h.y, -h.z}, c + Vector3{h.x, h.y, -h.z}, c + Vector3{-h.x, -h.y, h.z},
            c + Vector3{h.x, -h.y, h.z}, c + Vector3{-h.x, h.y, h.z}, c + Vector3{h.x, h.y, h.z}});
}

std::optional<float> BoxCollider::Raycast(const Ray& ray, float maxDistance,
                                          bool hitBackFaces) const {
    // In the box's own space the box is axis-aligned.
    const Matrix4x4& m = transform().localToWorldMatrix();
    const Matrix4x4 inv = m.Inverse();
    const Vector3 o = inv.MultiplyPoint3x4(ray.origin);
    // A second point is carried over rather than the direction, so that the local step keeps the
    // object's scale: its length is the local distance covered by one world unit.
    const Vector3 far = inv.MultiplyPoint3x4(ray.GetPoint(1));
    const Vector3 dir = far - o;
    const float scale = dir.Magnitude();
    if (scale <= 0) return std::nullopt;
    const Vector3 h = size * 0.5f;
    // Under a uniform scale of 2, scale is 0.5: a maxDistance of 10 becomes 5 here, and a local
    // hit at 3 is returned as 6.
    auto t = RayBox({o, dir / scale}, center - h, center + h, maxDistance * scale, hitBackFaces);
    if (!t) return std::nullopt;
    return *t / scale;
}

bool BoxCollider::ContainsPoint(Vector3 worldPoint) const {
    const Vector3 p =
        transform().localToWorldMatrix().Inverse().MultiplyPoint3x4(worldPoint) - center;
    const Vector3 h = size * 0.5f;
    return std::fabs(p.x) <= h.x && std::fabs(p.y) <= h.y && std::fabs(p.z) <= h.z;
}

float SphereCollider::WorldRadius() const {
    const Vector3 s = transform().lossyScale();
    // The sphere stays round under uneven scale, and a mirrored axis counts by its size: radius
    // 0.5 with scale (1, -3, 2) gives 1.5.
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Bounds SphereCollider::bounds() const {
    const Vector3 c = transform().TransformPoint(center);
    const float r = WorldRadius();
    return {c - Vector3{r, r, r}, c + Vector3{r, r, r}};
}

std::optional<float> SphereCollider::Raycast(const Ray& ray, float maxDistance,
                                             bool hitBackFaces) const {
    const Vector3 c = transform().TransformPoint(center);
    const float r = WorldRadius();
    const Vector3 oc = ray.origin - c;
    const float b = Vector3::Dot(oc, ray.direction);
    // The quadratic has no leading coefficient because the direction has unit length. From 5 away,
    // aimed at the centre of a sphere of radius 1, b is -5 and disc is 25 - 24 = 1, giving hits at
    // 4 and 6.
    const float disc = b * b - (oc.SqrMagnitude() - r * r);
    if (disc < 0) return std::nullopt;
    const float root = std::sqrt(disc);
    const float t0 = -b - root;
    const float t1 = -b + root;
    if (t0 >= 0) return t0 <= maxDistance ? std::optional<float>(t0) : std::nullopt;
    if (hitBackFaces && t1 >= 0 && t1 <= maxDistance) return t1;
    return std::nullopt;
}

bool SphereCollider::ContainsPoint(Vector3 worldPoint) const {
    const float r = WorldRadius();
    return (worldPoint - transform().TransformPoint(center)).SqrMagnitude() <= r * r;
}

const WorldTriangles* MeshCollider::Placed() const {
    if (!mesh) return nullptr;
    const Matrix4x4& m = transform().localToWorldMatrix();
    // Placing is put off until a query needs it, and the result is kept until the mesh or the
    // matrix differs.
    if (!placed_.MadeFrom(*mesh, m)) placed_.Make(*mesh, m);
    return &placed_;
}

Bounds MeshCollider::bounds() const {
    const WorldTriangles* placed = Placed();
    if (!placed || !placed->bounds()) {
        // Without a mesh or vertices the answer is a box of no size at the object's position.
        const Vector3 p = transform().position();
        return {p, p};
    }
    return *placed->bounds();
}

std::optional<float> MeshCollider::Raycast(const Ray& ray, float maxDistance,
                                           bool hitBackFaces) const {
    const WorldTriangles* placed = Placed();
    if (!placed) return std::nullopt;
    return placed->Raycast(ray, maxDistance, hitBackFaces);
}

}  // namespace sparvo
