/*
 * Keeps a list of pointers to colliders it does not own and answers each query by walking that
 * list. The layer mask is checked first, as it costs less than the shape test that follows.
 * Colliders must be removed before they are destroyed, or the next query follows a dead pointer.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace sparvo {

void Physics::Add(Collider& collider) {
    // Adding a collider twice keeps one entry, so it is never reported twice by one query.
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
        colliders_.push_back(&collider);
}

void Physics::Remove(Collider& collider) {
    auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
    if (it == colliders_.end()) return;
    *it = colliders_.back();
    // The last entry has taken the removed one's place, which avoids shifting the rest but changes
    // the list's order.
    colliders_.pop_back();
}

bool Physics::InMask(const Collider& c, uint32_t mask) {
    // Only the low five bits of the layer count, keeping the shift below 32: layer 33 tests bit 1.
    return mask & (1u << (c.gameObject().layer() & 31));
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, bool hitBackFaces,
                                            uint32_t layerMask) const {
    std::vector<RaycastHit> hits;
    for (Collider* c : colliders_) {
        if (!InMask(*c, layerMask)) continue;
        if (auto t = c->Raycast(ray, maxDistance, hitBackFaces))
            hits.push_back({c, ray.GetPoint(*t), *t});
    }
    // Hits at equal distances come in no particular order.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, bool hitBackFaces,
                                           uint32_t layerMask) const {
    std::optional<RaycastHit> best;
    for (Collider* c : colliders_) {
        if (!InMask(*c, layerMask)) continue;
        if (auto t = c->Raycast(ray, maxDistance, hitBackFaces);
            t && (!best || *t < best->distance)) {
            best = RaycastHit{c, ray.GetPoint(*t), *t};
        }
    }
    return best;
}

std::vector<Collider*> Physics::OverlapPoint(Vector3 point, uint32_t layerMask) const {
    std::vector<Collider*> out;
    for (Collider* c : colliders_) {
        if (InMask(*c, layerMask) && c->ContainsPoint(point)) out.push_back(c);
    }
    return out;
}

std::vector<Collider*> Physics::OverlapBounds(const Bounds& box, uint32_t layerMask) const {
    std::vector<Collider*> out;
    for (Collider* c : colliders_) {
        // Only the world boxes are compared, so a sphere can be reported when just its box's
        // corner is touched.
        if (InMask(*c, layerMask) && c->bounds().Intersects(box)) out.push_back(c);
    }
    return out;
}

}  // namespace sparvo
