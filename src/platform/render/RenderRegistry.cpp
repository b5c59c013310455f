#include "platform/render/RenderRegistry.h"

#include <algorithm>

namespace sparvo {

template <typename T>
void RenderRegistry::Insert(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <typename T>
void RenderRegistry::Erase(std::vector<T*>& list, T& item) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

void RenderRegistry::Add(Camera& camera) {
    Insert(cameras_, camera);
}
void RenderRegistry::Remove(Camera& camera) {
    std::erase(cameras_, &camera);
}  // cameras keep their order
void RenderRegistry::Add(Renderer& renderer) {
    Insert(renderers_, renderer);
}
void RenderRegistry::Remove(Renderer& renderer) {
    Erase(renderers_, renderer);
}
void RenderRegistry::Add(ScreenOverlay& overlay) {
    Insert(overlays_, overlay);
}
void RenderRegistry::Remove(ScreenOverlay& overlay) {
    std::erase(overlays_, &overlay);
}

}  // namespace sparvo
