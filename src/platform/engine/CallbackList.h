#pragma once

#include <cstddef>
#include <vector>

namespace sparvo {

class Component;

// The components that take one per-frame call, in the order they were enabled. Removal leaves a
// hole so that a pass in progress is never disturbed; holes are closed between frames.
class CallbackList {
public:
    explicit CallbackList(int slotIndex) : slotIndex_(slotIndex) {}

    void Add(Component& c);
    void Remove(Component& c);

    // Calls fn for each component present when the pass began and still present when reached.
    template <typename Fn>
    void ForEach(Fn&& fn) {
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Components sit apart on the heap: ask early for the one a few places ahead.
            if (i + kLookAhead < count) __builtin_prefetch(items_[i + kLookAhead]);
            if (Component* c = items_[i]) fn(*c);
        }
    }

    // Takes each component out in turn and calls fn with it, those added meanwhile included;
    // the list is empty after.
    template <typename Fn>
    void Drain(Fn&& fn) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Component* c = items_[i];
            if (!c) continue;
            Remove(*c);
            fn(*c);
        }
        items_.clear();
        holes_ = 0;
    }

    void Compact();
    std::size_t size() const { return items_.size() - holes_; }

private:
    static constexpr std::size_t kLookAhead = 24;

    int slotIndex_;
    std::vector<Component*> items_;
    std::size_t holes_ = 0;
};

}  // namespace sparvo
