#pragma once

#include "catalog/QoSingleMono.h"

namespace sparvo {

// The parent of the filled layer of an imported drawing (meshes with colliders).
class SvgPivot : public QoSingleMono<SvgPivot> {};

// The parent of the stroke layer of an imported drawing (and of a dot drawing's dots).
class SvgLinePivot : public QoSingleMono<SvgLinePivot> {};

}  // namespace sparvo
