/*
 * Empties a drawing layer by detaching its children and having the world destroy them.
 */
#include "board/SvgPivot.h"

#include <vector>

#include "board/SvgLinePivot.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace sparvo {

void RemoveLayerChildren(Transform& layer) {
    // The loop walks its own copy because SetParent changes the layer's child list.
    const std::vector<Transform*> children = layer.children();
    for (Transform* child : children) {
        child->SetParent(nullptr);
        child->gameObject().world().Destroy(child->gameObject());
    }
}

void SvgLinePivot::RemoveChildren() {
    RemoveLayerChildren(transform());
}

}  // namespace sparvo
