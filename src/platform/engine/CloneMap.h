#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace sparvo {

// While a template is copied: which object of the copy stands for which object of the template,
// so that references inside the template point inside the copy.
//
// Most templates are a handful of objects and components, copied thousands of times for a board:
// the first pairs are kept in place and scanned, only a large template's further pairs go to an
// index. The pair added last for an original stands for it.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) {
        if (scanned_ < kScanned) {
            pairs_[scanned_++] = {original, copy};
        } else {
            index_[original] = copy;
        }
    }

    Object* Find(const Object* original) const {
        if (!index_.empty()) {
            if (auto it = index_.find(original); it != index_.end()) return it->second;
        }
        for (size_t i = scanned_; i > 0; --i)
            if (pairs_[i - 1].first == original) return pairs_[i - 1].second;
        return nullptr;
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
    static constexpr size_t kScanned = 16;

    std::array<std::pair<const Object*, Object*>, kScanned> pairs_{};
    size_t scanned_ = 0;
    std::unordered_map<const Object*, Object*> index_;
};

}  // namespace sparvo
