#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace sparvo {

// Memory for one kind of renderer in slabs of equal slots, so that a board's thousands of
// renderers lie side by side in the order they were made: drawing walks them as they lie, with
// far fewer pages and cache misses than when each sits between its object's other parts. A slab
// goes back to the heap when its last renderer goes.
class RendererPool {
public:
    explicit RendererPool(size_t slotBytes);
    ~RendererPool();
    RendererPool(const RendererPool&) = delete;
    RendererPool& operator=(const RendererPool&) = delete;

    // Larger sizes (a derived kind) come from the heap.
    void* Allocate(size_t bytes);
    void Free(void* memory, size_t bytes);

private:
    struct Slab;
    Slab* SlabOf(const void* memory) const;
    Slab& OpenSlab();

    const size_t slotBytes_;
    std::mutex mutex_;
    std::vector<Slab*> slabs_;     // by address
    std::vector<Slab*> withRoom_;  // the last one is filled first
};

}  // namespace sparvo
