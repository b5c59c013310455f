/*
 * Grows a box to take in a point, moving only the faces it lies beyond.
 */
#include "platform/physics/Bounds.h"

#include <algorithm>

namespace sparvo {

void Bounds::Encapsulate(Vector3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

}  // namespace sparvo
