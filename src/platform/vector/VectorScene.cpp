/*
 * Looks nodes up by id and deep-copies drawings, recursing through the child nodes so that a copy
 * shares no node with its source.
 */
#include "platform/vector/VectorScene.h"

namespace sparvo {

VectorNode* VectorNode::Find(const std::string& nodeId) {
    if (id == nodeId) return this;
    for (auto& child : children) {
        if (VectorNode* found = child->Find(nodeId)) return found;
    }
    return nullptr;
}

std::unique_ptr<VectorNode> VectorNode::Copy() const {
    auto copy = std::make_unique<VectorNode>();
    copy->id = id;
    copy->shapes = shapes;
    copy->children.reserve(children.size());
    for (const auto& child : children) copy->children.push_back(child->Copy());
    return copy;
}

VectorScene VectorScene::Copy() const {
    VectorScene copy;
    // Dereferences root unchecked, so a scene whose root was moved out must not be copied.
    copy.root = root->Copy();
    copy.width = width;
    copy.height = height;
    copy.skippedFeatures = skippedFeatures;
    return copy;
}

}  // namespace sparvo
