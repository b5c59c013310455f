#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace sparvo {

// Memory for one kind of engine object (game objects, transforms) in slabs of equal slots, each
// slot exactly the object's size: a board's thousands of objects lie side by side in the order
// they were made, with no allocator header between them. A slab goes back to the heap when its
// last object goes (the last slab is kept). Sizes larger than the slot (a derived kind) come from
// the heap. Slots are aligned to 8 bytes: only for kinds that need no more. A pool must outlive
// every object it holds.
class SlotPool {
public:
    explicit SlotPool(size_t slotBytes);
    ~SlotPool();
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

    void* Allocate(size_t bytes);
    void Free(void* memory, size_t bytes);

    static constexpr size_t kSlotAlignment = 8;

private:
    struct Slab;
    struct FreeSlot {
        FreeSlot* next;
    };

    Slab* SlabOf(const void* memory) const;
    Slab& OpenSlab();
    void Drop(Slab& slab);

    const size_t slotBytes_;
    const size_t slotsPerSlab_;
    std::mutex mutex_;
    std::vector<Slab*> slabs_;     // by address
    std::vector<Slab*> withRoom_;  // the last one is filled first
};

}  // namespace sparvo
