#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Mesh.h"
#include "platform/physics/Ray.h"
#include "platform/physics/WorldTriangles.h"

namespace sparvo {

// A shape for ray casts and point queries. Enabled with its component.
class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider&) = default;

    virtual Bounds bounds() const = 0;
    // The distance along the ray to the shape, if it is hit within maxDistance.
    virtual std::optional<float> Raycast(const Ray& ray, float maxDistance,
                                         bool hitBackFaces) const = 0;
    virtual bool ContainsPoint(Vector3 worldPoint) const { return bounds().Contains(worldPoint); }

    void OnEnable() override;
    void OnDisable() override;
};

// A box around the object's origin, scaled and turned with it.
class BoxCollider : public Behaviour<BoxCollider, Collider> {
public:
    Vector3 center{};
    Vector3 size{1, 1, 1};
    Bounds bounds() const override;
    std::optional<float> Raycast(const Ray& ray, float maxDistance,
                                 bool hitBackFaces) const override;
    bool ContainsPoint(Vector3 worldPoint) const override;
};

// A sphere around the object's origin; its radius grows with the object's largest scale.
class SphereCollider : public Behaviour<SphereCollider, Collider> {
public:
    Vector3 center{};
    float radius = 0.5f;
    Bounds bounds() const override;
    std::optional<float> Raycast(const Ray& ray, float maxDistance,
                                 bool hitBackFaces) const override;
    bool ContainsPoint(Vector3 worldPoint) const override;

private:
    float WorldRadius() const;
};

// The triangles of a mesh. The collider keeps them placed in the world, and places them again
// when the object moves, when it is given another mesh, or when the mesh's vertex or triangle
// list is given another length or storage; after changing values in place, call MeshChanged.
class MeshCollider : public Behaviour<MeshCollider, Collider> {
public:
    MeshPtr mesh;
    Bounds bounds() const override;
    std::optional<float> Raycast(const Ray& ray, float maxDistance,
                                 bool hitBackFaces) const override;
    void MeshChanged() { placed_.Forget(); }

private:
    // The placed triangles of the mesh as it is now; null without a mesh.
    const WorldTriangles* Placed() const;

    mutable WorldTriangles placed_;
};

}  // namespace sparvo
