#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "platform/engine/Component.h"

namespace sparvo {

// The components of one game object, in the order they were added. The first few are kept in the
// object itself: a board's objects have two to four components, and a list of their own on the
// heap for each would cost as much again as the object. Its last bytes are left for the members
// that follow it in an object (declare it [[no_unique_address]]).
class ComponentList {
public:
    using value_type = std::unique_ptr<Component>;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    ComponentList() {}
    ~ComponentList() {
        clear();
        if (onHeap_) Release(heap_);
    }
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    value_type& operator[](size_t index) { return data()[index]; }
    const value_type& operator[](size_t index) const { return data()[index]; }

    void reserve(size_t count) {
        if (count > capacity()) MoveTo(std::bit_ceil(count));
    }

    void push_back(value_type component) {
        if (size_ == capacity()) MoveTo(capacity() * 2);
        new (data() + size_) value_type(std::move(component));
        ++size_;
    }

    // Removes one, keeping the order of the rest; the position after it.
    iterator erase(iterator at) {
        iterator last = end() - 1;
        for (iterator it = at; it != last; ++it) *it = std::move(*(it + 1));
        last->~value_type();
        --size_;
        return at;
    }

    void clear() {
        for (iterator it = begin(); it != end(); ++it) it->~value_type();
        size_ = 0;
    }

private:
    static constexpr uint32_t kInline = 4;

    // A heap block: its capacity, then the components.
    struct Block {
        size_t capacity;
        value_type* items() { return reinterpret_cast<value_type*>(this + 1); }
    };
    static_assert(sizeof(Block) % alignof(value_type) == 0);

    size_t capacity() const { return onHeap_ ? heap_->capacity : kInline; }
    value_type* data() { return onHeap_ ? heap_->items() : reinterpret_cast<value_type*>(inline_); }
    const value_type* data() const { return const_cast<ComponentList*>(this)->data(); }

    void MoveTo(size_t capacity) {
        void* memory = ::operator new(sizeof(Block) + capacity * sizeof(value_type));
        Block* block = new (memory) Block{capacity};
        value_type* from = data();
        for (size_t i = 0; i < size_; ++i) {
            new (block->items() + i) value_type(std::move(from[i]));
            from[i].~value_type();
        }
        if (onHeap_) Release(heap_);
        heap_ = block;
        onHeap_ = true;
    }

    static void Release(Block* block) { ::operator delete(block); }

    union {
        alignas(value_type) std::byte inline_[kInline * sizeof(value_type)];
        Block* heap_;
    };
    uint16_t size_ = 0;
    bool onHeap_ = false;
};

}  // namespace sparvo
