#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/Renderer.h"

namespace sparvo {

// The registered renderers in drawing order: by sorting layer, then order in layer, then slot in
// the registry. It is kept from frame to frame: each update reads every renderer's layer and
// order, and only the renderers whose layer or order changed, or that are new in their slot, are
// sorted again and merged into the others, which keep their order.
class DrawOrder {
public:
    struct Entry {
        Renderer* renderer;
        // The sorting layer's place (high half) and the order in layer (low half, offset so that
        // the halves compare as numbers).
        uint64_t group;
    };

    // Brings the order up to date with the registry's renderers (by slot); `registrations` counts
    // the registry's adds and removes, which move renderers between slots.
    void Update(const std::vector<Renderer*>& renderers, uint64_t registrations);
    // No renderer was added or removed since the last update (a layer or order may have changed).
    bool SameRenderers(uint64_t registrations) const { return registrations == registrations_; }
    static uint64_t GroupOf(const Renderer& renderer, const std::vector<int>& layerPlaces) {
        return GroupOf(renderer.sortingLayerID(), renderer.sortingOrder, layerPlaces);
    }
    static uint64_t GroupOf(int layerId, int sortingOrder, const std::vector<int>& layerPlaces) {
        const int place = layerId >= 0 && static_cast<size_t>(layerId) < layerPlaces.size()
                              ? layerPlaces[static_cast<size_t>(layerId)]
                              : 0;
        const uint32_t order = static_cast<uint32_t>(sortingOrder) ^ 0x80000000u;
        return (static_cast<uint64_t>(static_cast<uint32_t>(place)) << 32) | order;
    }

    const std::vector<Entry>& entries() const { return entries_; }
    // Changes whenever the entries do.
    uint64_t version() const { return version_; }
    static int LayerOfGroup(uint64_t group) { return static_cast<int>(group >> 32); }

private:
    // Sorts the moved slots and merges them with the others.
    void Reorder(size_t count);
    bool Before(uint32_t a, uint32_t b) const {
        return groups_[a] != groups_[b] ? groups_[a] < groups_[b] : a < b;
    }

    std::vector<uint64_t> groups_;  // by slot
    std::vector<uint32_t> order_;   // slots
    std::vector<Entry> entries_;    // in order
    uint64_t version_ = 0;
    uint64_t registrations_ = ~uint64_t{0};
    std::vector<uint8_t> moved_;  // by slot: its group changed in this update
    std::vector<uint32_t> movedSlots_;
    std::vector<uint32_t> merged_;
};

}  // namespace sparvo
