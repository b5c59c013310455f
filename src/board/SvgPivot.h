#pragma once

#include "platform/engine/QoSingleMono.h"

namespace sparvo {

class Transform;

// The parent of the filled layer of an imported drawing (meshes with colliders).
class SvgPivot : public QoSingleMono<SvgPivot> {};

// Empties a layer of an imported drawing: its children leave it at once and go at the end of the
// frame.
void RemoveLayerChildren(Transform& layer);

}  // namespace sparvo
