#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace sparvo {

// Shared between an object and every weak reference to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// Life tokens come from a pool of their own: a board has tens of thousands, and each on its own
// would carry an allocator header a third of its size.
void* AllocateLifeToken(size_t bytes);
void FreeLifeToken(void* memory, size_t bytes);

template <typename T>
struct LifeTokenAllocator {
    using value_type = T;
    LifeTokenAllocator() = default;
    template <typename U>
    LifeTokenAllocator(const LifeTokenAllocator<U>&) {}
    T* allocate(size_t count) { return static_cast<T*>(AllocateLifeToken(count * sizeof(T))); }
    void deallocate(T* memory, size_t count) { FreeLifeToken(memory, count * sizeof(T)); }
    template <typename U>
    bool operator==(const LifeTokenAllocator<U>&) const {
        return true;
    }
};

// Base of everything that lives in a world and can be destroyed: game objects and components.
// The life token is made when something first asks for it: most objects of a board are never
// referred to weakly, and their tokens would be a good part of the board's memory.
class Object {
public:
    Object() = default;
    // A copy is a new object with a life of its own.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() {
        if (token_) token_->alive = false;
    }

    bool IsAlive() const { return !token_ || token_->alive; }
    const std::shared_ptr<LifeToken>& Token() const {
        if (!token_) token_ = std::allocate_shared<LifeToken>(LifeTokenAllocator<LifeToken>());
        return token_;
    }

protected:
    void MarkDestroyed() {
        if (token_) {
            token_->alive = false;
        } else {
            token_ = DeadToken();
        }
    }

private:
    // Shared by every object destroyed before anything asked for its token. It is never
    // destroyed, so that objects of a world that outlives main (a static one) can still die.
    static const std::shared_ptr<LifeToken>& DeadToken() {
        static const auto* dead = new std::shared_ptr<LifeToken>([] {
            auto token = std::make_shared<LifeToken>();
            token->alive = false;
            return token;
        }());
        return *dead;
    }

    mutable std::shared_ptr<LifeToken> token_;
};

}  // namespace sparvo
