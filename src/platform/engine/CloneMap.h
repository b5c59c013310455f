#pragma once

#include <unordered_map>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace sparvo {

// While a template is copied: which object of the copy stands for which object of the template,
// so that references inside the template point inside the copy.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }

    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

    // Points ref at the copy of its target when the target belongs to the copied template.
    template <typename T>
    void Remap(Ref<T>& ref) const {
        if (!ref.IsAssigned()) return;
        if (Object* copy = Find(static_cast<const Object*>(ref.Address()))) {
            ref = Ref<T>(dynamic_cast<T*>(copy));
        }
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace sparvo
