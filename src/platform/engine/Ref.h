#pragma once

#include <concepts>
#include <memory>

#include "platform/engine/Object.h"

namespace sparvo {

// A weak reference to a game object or component that reads as null once its target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = static_cast<const Object*>(target)->Token();
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : token_(other.token_), ptr_(other.ptr_) {}

    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True while the reference names an object, destroyed or not.
    bool IsAssigned() const { return ptr_ != nullptr; }
    // The address it was given, alive or not: for identity only, never to be dereferenced.
    const T* Address() const { return ptr_; }
    // Asks the processor for the life token and the target's first bytes ahead of their use (for
    // walks over many scattered objects); reads neither.
    void Prefetch() const {
        __builtin_prefetch(token_.get());
        __builtin_prefetch(ptr_);
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    template <typename U>
    friend class Ref;
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace sparvo
