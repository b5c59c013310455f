/*
 * Keeps a box as its two extreme corners and derives the rest on demand.
 */
#pragma once

#include "platform/engine/Vector3.h"

namespace sparvo {

// An axis-aligned box in world space.
struct Bounds {
    Vector3 min;
    Vector3 max;

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
    // Boxes meet when their ranges overlap on all three axes; touching counts, so x 0..1 meets x
    // 1..2.
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    void Encapsulate(Vector3 p);
};

}  // namespace sparvo
