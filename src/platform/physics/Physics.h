#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "platform/physics/Collider.h"

namespace sparvo {

class World;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    float distance = 0;
};

// Queries on the enabled colliders of a world.
class Physics {
public:
    explicit Physics(World&) {}

    void Add(Collider& collider);
    void Remove(Collider& collider);

    // The nearest collider the ray meets (its front faces, and back faces when asked).
    std::optional<RaycastHit> Raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      bool hitBackFaces = false,
                                      uint32_t layerMask = 0xffffffffu) const;
    // Every collider the ray meets, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       bool hitBackFaces = false,
                                       uint32_t layerMask = 0xffffffffu) const;
    // The colliders that hold the point.
    std::vector<Collider*> OverlapPoint(Vector3 point, uint32_t layerMask = 0xffffffffu) const;
    // The colliders whose world bounds meet the box.
    std::vector<Collider*> OverlapBounds(const Bounds& box, uint32_t layerMask = 0xffffffffu) const;

    const std::vector<Collider*>& colliders() const { return colliders_; }

private:
    static bool InMask(const Collider& c, uint32_t mask);
    std::vector<Collider*> colliders_;
};

}  // namespace sparvo
