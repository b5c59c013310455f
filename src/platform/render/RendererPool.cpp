/*
 * Hands out fixed-size slots from slabs of 256, so that renderers made one after another can lie
 * close together in memory. Allocate takes a slot from a slab with room and Free finds the slab
 * again by address, both under one lock. Requests larger than a slot go to the global heap, so
 * Free must be given the size used to allocate.
 */
#include "platform/render/RendererPool.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace sparvo {

namespace {

constexpr size_t kCacheLine = 64;
constexpr size_t kSlotAlignment = alignof(std::max_align_t);
constexpr size_t kSlotsPerSlab = 256;

}  // namespace

struct RendererPool::Slab {
    char* slots = nullptr;
    size_t made = 0;  // slots handed out at least once, from the front
    size_t live = 0;
    // Reused before new slots are taken. The count made is live plus this list's size, so when the
    // list is empty in a slab with room, an untouched slot is left.
    std::vector<void*> freed;
};

// Rounded up so that every slot is aligned: with an alignment of 16, 100 bytes become 112.
RendererPool::RendererPool(size_t slotBytes)
    : slotBytes_((slotBytes + kSlotAlignment - 1) / kSlotAlignment * kSlotAlignment) {}

RendererPool::~RendererPool() {
    for (Slab* slab : slabs_) {
        std::free(slab->slots);
        delete slab;
    }
}

RendererPool::Slab* RendererPool::SlabOf(const void* memory) const {
    const auto at = reinterpret_cast<uintptr_t>(memory);
    // The slabs are sorted by address, so only the one before the first that starts beyond the
    // memory can hold it.
    auto after = std::upper_bound(slabs_.begin(), slabs_.end(), at, [](uintptr_t a, Slab* s) {
        return a < reinterpret_cast<uintptr_t>(s->slots);
    });
    if (after == slabs_.begin()) return nullptr;
    Slab* slab = *std::prev(after);
    const uintptr_t start = reinterpret_cast<uintptr_t>(slab->slots);
    return at < start + kSlotsPerSlab * slotBytes_ ? slab : nullptr;
}

RendererPool::Slab& RendererPool::OpenSlab() {
    if (!withRoom_.empty()) return *withRoom_.back();
    auto* slab = new Slab;
    slab->slots = static_cast<char*>(std::aligned_alloc(kCacheLine, kSlotsPerSlab * slotBytes_));
    if (!slab->slots) {
        delete slab;
        throw std::bad_alloc();
    }
    auto place = std::upper_bound(slabs_.begin(), slabs_.end(), slab,
                                  [](Slab* a, Slab* b) { return a->slots < b->slots; });
    slabs_.insert(place, slab);
    withRoom_.push_back(slab);
    return *slab;
}

void* RendererPool::Allocate(size_t bytes) {
    if (bytes > slotBytes_) return ::operator new(bytes);
    std::lock_guard<std::mutex> lock(mutex_);
    Slab& slab = OpenSlab();
    void* memory = nullptr;
    if (!slab.freed.empty()) {
        memory = slab.freed.back();
        slab.freed.pop_back();
    } else {
        memory = slab.slots + slab.made++ * slotBytes_;
    }
    if (++slab.live == kSlotsPerSlab) std::erase(withRoom_, &slab);
    return memory;
}

void RendererPool::Free(void* memory, size_t bytes) {
    if (!memory) return;
    if (bytes > slotBytes_) {
        ::operator delete(memory);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    Slab* slab = SlabOf(memory);
    if (!slab) {
        ::operator delete(memory);
        return;
    }
    // A full slab is not in withRoom_, so its first freed slot puts it back.
    if (slab->live-- == kSlotsPerSlab) withRoom_.push_back(slab);
    if (slab->live > 0) {
        slab->freed.push_back(memory);
        return;
    }
    if (slabs_.size() == 1) {  // kept for the next renderer: no slab made and freed by turns
        slab->made = 0;
        slab->freed.clear();
        return;
    }
    std::erase(withRoom_, slab);
    std::erase(slabs_, slab);
    std::free(slab->slots);
    delete slab;
}

}  // namespace sparvo
