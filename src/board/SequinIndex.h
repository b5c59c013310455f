#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace sparvo {

class Sequin;

// Each sequin of a board and its place in the board's order: a sorted list, a quarter of the
// memory of a hash map of a board's thousands of sequins and built without scattered writes. It is
// filled once as the board is built and sorted on the first look-up.
class SequinIndex {
public:
    using Entry = std::pair<const Sequin*, int>;
    using const_iterator = const Entry*;

    void clear() {
        entries_.clear();
        entries_.shrink_to_fit();
        sorted_ = true;
    }
    void reserve(size_t count) { entries_.reserve(count); }
    // A sequin added twice keeps the first place it was given.
    void emplace(const Sequin* sequin, int index) {
        entries_.emplace_back(sequin, index);
        sorted_ = false;
    }

    const_iterator find(const Sequin* sequin) const {
        if (!sorted_) Sort();
        auto at = std::lower_bound(
            entries_.begin(), entries_.end(), sequin,
            [](const Entry& e, const Sequin* s) { return std::less<const Sequin*>()(e.first, s); });
        return at != entries_.end() && at->first == sequin ? &*at : end();
    }
    const_iterator end() const { return entries_.data() + entries_.size(); }
    size_t size() const { return entries_.size(); }

private:
    void Sort() const {
        // Stable, then the later duplicates dropped: as a map's emplace keeps the first.
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return std::less<const Sequin*>()(a.first, b.first);
        });
        entries_.erase(
            std::unique(entries_.begin(), entries_.end(),
                        [](const Entry& a, const Entry& b) { return a.first == b.first; }),
            entries_.end());
        sorted_ = true;
    }

    mutable std::vector<Entry> entries_;
    mutable bool sorted_ = true;
};

}  // namespace sparvo
