/*
 * Hands out equal slots carved from 16 KiB blocks, each headed by a Slab record that counts its
 * live slots and chains its freed ones. Allocate takes from a slab listed in withRoom_; Free finds
 * the slab by address in the sorted slabs_ and drops it once empty, unless it is the only one.
 * mutex_ guards the lists and the records, and OpenSlab, SlabOf and Drop rely on the caller
 * holding it.
 */
#include "platform/engine/SlotPool.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <new>

namespace sparvo {

namespace {

constexpr size_t kSlabBytes = 16 * 1024;
// Room for the slab's own record before its slots.
constexpr size_t kSlabHeader = 32;

}  // namespace

struct SlotPool::Slab {
    FreeSlot* freed = nullptr;
    size_t made = 0;  // slots handed out at least once, from the front
    size_t live = 0;
    bool withRoom = false;  // listed in withRoom_
};

// A 20-byte object gets 24-byte slots, 681 to a slab. A slot too big for a slab makes the count 0,
// which sends every request to the heap.
SlotPool::SlotPool(size_t slotBytes)
    : slotBytes_(std::max((slotBytes + kSlotAlignment - 1) / kSlotAlignment * kSlotAlignment,
                          sizeof(FreeSlot))),
      slotsPerSlab_((kSlabBytes - kSlabHeader) / slotBytes_) {}

SlotPool::~SlotPool() {
    for (Slab* slab : slabs_) ::operator delete(slab);
}

SlotPool::Slab* SlotPool::SlabOf(const void* memory) const {
    static_assert(sizeof(Slab) <= kSlabHeader && kSlabHeader % kSlotAlignment == 0);
    // The last slab starting at or before the address.
    const auto at = std::upper_bound(
        slabs_.begin(), slabs_.end(), memory,
        [](const void* m, const Slab* slab) { return std::less<const void*>()(m, slab); });
    return *std::prev(at);
}

SlotPool::Slab& SlotPool::OpenSlab() {
    if (!withRoom_.empty()) return *withRoom_.back();
    Slab* slab = new (::operator new(kSlabBytes)) Slab;
    slab->withRoom = true;
    withRoom_.push_back(slab);
    slabs_.insert(std::upper_bound(slabs_.begin(), slabs_.end(), slab, std::less<const Slab*>()),
                  slab);
    return *slab;
}

void SlotPool::Drop(Slab& slab) {
    if (slab.withRoom) std::erase(withRoom_, &slab);
    slabs_.erase(std::lower_bound(slabs_.begin(), slabs_.end(), &slab, std::less<const Slab*>()));
    slab.~Slab();
    ::operator delete(&slab);
}

void* SlotPool::Allocate(size_t bytes) {
    if (bytes > slotBytes_ || slotsPerSlab_ == 0) return ::operator new(bytes);
    std::lock_guard<std::mutex> lock(mutex_);
    Slab& slab = OpenSlab();
    void* memory = nullptr;
    if (slab.freed) {
        memory = slab.freed;
        slab.freed = slab.freed->next;
    } else {
        memory = reinterpret_cast<char*>(&slab) + kSlabHeader + slab.made++ * slotBytes_;
    }
    // A full slab leaves withRoom_, so OpenSlab can take the last entry without looking for a free
    // slot in it.
    if (++slab.live == slotsPerSlab_) {
        slab.withRoom = false;
        std::erase(withRoom_, &slab);
    }
    return memory;
}

// Needs the size given to Allocate, since that decides between heap and slab.
void SlotPool::Free(void* memory, size_t bytes) {
    if (!memory) return;
    if (bytes > slotBytes_ || slotsPerSlab_ == 0) {
        ::operator delete(memory);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    Slab& slab = *SlabOf(memory);
    if (!slab.withRoom) {
        slab.withRoom = true;
        withRoom_.push_back(&slab);
    }
    if (--slab.live > 0) {
        // The link is stored in the freed slot itself, which is why a slot is never smaller than a
        // FreeSlot.
        slab.freed = new (memory) FreeSlot{slab.freed};
        return;
    }
    if (slabs_.size() == 1) {  // kept for the next object: no slab made and freed by turns
        // Starting over from the front hands the slots out in address order again.
        slab.made = 0;
        slab.freed = nullptr;
        return;
    }
    Drop(slab);
}

}  // namespace sparvo
