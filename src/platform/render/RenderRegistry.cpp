#include "platform/render/RenderRegistry.h"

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
    if (!rendererSlots_.try_emplace(&renderer, renderers_.size()).second) return;
    renderers_.push_back(&renderer);
    ++rendererRegistrations_;
}
void RenderRegistry::Remove(Renderer& renderer) {
    const auto found = rendererSlots_.find(&renderer);
    if (found == rendererSlots_.end()) return;
    const size_t slot = found->second;
    rendererSlots_.erase(found);
    ++rendererRegistrations_;
    Renderer* last = renderers_.back();
    renderers_.pop_back();
    if (last == &renderer) return;
    renderers_[slot] = last;
    rendererSlots_[last] = slot;
}
void RenderRegistry::Add(ScreenOverlay& overlay) {
    Insert(overlays_, overlay);
}
void RenderRegistry::Remove(ScreenOverlay& overlay) {
    std::erase(overlays_, &overlay);
}

}  // namespace sparvo
