/*
 * Adds and removes a world's cameras, renderers and overlays; adding one twice or removing one
 * that is not there changes nothing. Cameras and overlays are searched for, while a renderer
 * carries its own index.
 */
#include "platform/render/RenderRegistry.h"

#include "platform/render/Renderer.h"

#include <algorithm>

namespace sparvo {

template <typename T>
void RenderRegistry::Insert(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

void RenderRegistry::Add(Camera& camera) {
    Insert(cameras_, camera);
}
void RenderRegistry::Remove(Camera& camera) {
    std::erase(cameras_, &camera);
}  // cameras keep their order
void RenderRegistry::Add(Renderer& renderer) {
    if (renderer.registrySlot_.index != Renderer::RegistrySlot::kNone) return;
    renderer.registrySlot_.index = static_cast<uint32_t>(renderers_.size());
    renderers_.push_back(&renderer);
    ++rendererRegistrations_;
}
void RenderRegistry::Remove(Renderer& renderer) {
    const size_t slot = renderer.registrySlot_.index;
    if (slot == Renderer::RegistrySlot::kNone) return;
    renderer.registrySlot_.index = Renderer::RegistrySlot::kNone;
    // Counted up on removal too, so drawOrder() notices one renderer replaced by another although
    // the size is the same.
    ++rendererRegistrations_;
    Renderer* last = renderers_.back();
    renderers_.pop_back();
    if (last == &renderer) return;
    // With A, B, C in slots 0 to 2, removing A puts C in slot 0, so this list keeps no order.
    renderers_[slot] = last;
    last->registrySlot_.index = static_cast<uint32_t>(slot);
}
void RenderRegistry::Add(ScreenOverlay& overlay) {
    Insert(overlays_, overlay);
}
void RenderRegistry::Remove(ScreenOverlay& overlay) {
    std::erase(overlays_, &overlay);
}

}  // namespace sparvo
