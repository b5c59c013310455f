#pragma once

#include <vector>

#include "view/SequinPicker.h"

namespace sparvo {

// The board's sequins filed in square cells by where they lie, so that a brush looks only at the
// cells it covers. It answers exactly as the walk over the whole board does, ties included, as
// long as the sequins stay where they were when it was built (a board's sequins never move).
class SequinGrid {
public:
    void Build(const std::vector<Ref<Sequin>>& board);
    void Clear();
    bool empty() const { return board_.empty(); }

    Sequin* Nearest(const Bounds& brush, Vector3 centre, SequinPicker::Kind kind) const;
    Sequin* First(const Bounds& brush, SequinPicker::Kind kind) const;
    // Every hit, in board order.
    void Collect(const Bounds& brush, SequinPicker::Kind kind, std::vector<Sequin*>& out) const;

private:
    // Calls visit(index, sequin) for each hit of the cells under the brush, cell by cell.
    template <typename Visit>
    void ForEachHit(const Bounds& brush, SequinPicker::Kind kind, Visit&& visit) const;
    int CellX(float x) const;
    int CellY(float y) const;

    std::vector<Ref<Sequin>> board_;
    std::vector<std::vector<int>> cells_;  // board indexes, ascending
    float originX_ = 0, originY_ = 0, cellSize_ = 1;
    int columns_ = 0, rows_ = 0;
};

}  // namespace sparvo
