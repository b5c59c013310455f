/*
 * Keeps renderers sorted by a 64-bit group number, with the slot breaking ties. Update compares
 * each slot's group with the last one seen, has Reorder move just the slots that differ, and then
 * rebuilds the entries and raises the version, so an unchanged frame ends early with the version
 * as it was.
 */
#include "platform/render/DrawOrder.h"

#include <algorithm>
#include <limits>

#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"

namespace sparvo {

namespace {

// Given to slots that are new, so that they differ from their renderer's group and count as moved.
constexpr uint64_t kNoGroup = std::numeric_limits<uint64_t>::max();
constexpr size_t kReadAhead = 16;

}  // namespace

void DrawOrder::Update(const std::vector<Renderer*>& renderers, uint64_t registrations) {
    const size_t count = renderers.size();
    const std::vector<int>& layerPlaces = SortingLayers::Places();
    groups_.resize(count, kNoGroup);
    moved_.assign(count, 0);
    movedSlots_.clear();
    for (size_t slot = 0; slot < count; ++slot) {
        if (slot + kReadAhead < count) __builtin_prefetch(renderers[slot + kReadAhead]);
        const uint64_t group = GroupOf(*renderers[slot], layerPlaces);
        if (group == groups_[slot]) continue;
        groups_[slot] = group;
        moved_[slot] = 1;
        movedSlots_.push_back(static_cast<uint32_t>(slot));
    }
    // Adds and removes can put another renderer with the same group into a slot: nothing needs
    // sorting then, but the entries must still take the new pointers.
    const bool sameSlots = registrations == registrations_ && order_.size() == count;
    registrations_ = registrations;
    if (movedSlots_.empty() && sameSlots) return;
    if (!movedSlots_.empty() || order_.size() != count) Reorder(count);
    ++version_;
    entries_.resize(count);
    for (size_t i = 0; i < count; ++i) entries_[i] = {renderers[order_[i]], groups_[order_[i]]};
}

void DrawOrder::Reorder(size_t count) {
    // The others were in order before and their groups are the same: they still are.
    std::erase_if(order_, [&](uint32_t slot) { return slot >= count || moved_[slot]; });
    std::sort(movedSlots_.begin(), movedSlots_.end(),
              [this](uint32_t a, uint32_t b) { return Before(a, b); });
    merged_.resize(count);
    // Merging relies on both lists being sorted by Before already.
    std::merge(order_.begin(), order_.end(), movedSlots_.begin(), movedSlots_.end(),
               merged_.begin(), [this](uint32_t a, uint32_t b) { return Before(a, b); });
    order_.swap(merged_);
}

}  // namespace sparvo
