/*
 * Defines a half-line whose unit direction makes GetPoint's parameter a true distance.
 */
#pragma once

#include "platform/engine/Vector3.h"

namespace sparvo {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace sparvo
