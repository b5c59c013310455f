/*
 * Each component stores its index in this list, negative when absent, so removal needs no search
 * and repeated calls do nothing.
 */
#include "platform/engine/CallbackList.h"

#include "platform/engine/Component.h"

namespace sparvo {

void CallbackList::Add(Component& c) {
    int& slot = c.slots_[slotIndex_];
    if (slot >= 0) return;
    slot = static_cast<int>(items_.size());
    items_.push_back(&c);
}

void CallbackList::Remove(Component& c) {
    int& slot = c.slots_[slotIndex_];
    if (slot < 0) return;
    items_[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    ++holes_;
}

// Moves entries to lower indices, so it must not run during a pass.
void CallbackList::Compact() {
    if (holes_ == 0) return;
    size_t out = 0;
    for (Component* c : items_) {
        if (!c) continue;
        c->slots_[slotIndex_] = static_cast<int>(out);
        items_[out++] = c;
    }
    items_.resize(out);
    holes_ = 0;
}

}  // namespace sparvo
