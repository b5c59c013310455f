#include "platform/vector/VectorScene.h"

namespace sparvo {

VectorNode* VectorNode::Find(const std::string& nodeId) {
    if (id == nodeId) return this;
    for (auto& child : children) {
        if (VectorNode* found = child->Find(nodeId)) return found;
    }
    return nullptr;
}

}  // namespace sparvo
