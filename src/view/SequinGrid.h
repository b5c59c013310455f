#pragma once

#include <cstdint>
#include <vector>

#include "view/SequinPicker.h"

namespace sparvo {

// The board's sequins filed in square cells by where they lie, so that a brush looks only at the
// cells it covers. It answers exactly as the walk over the whole board does, ties included, as
// long as the sequins stay where they were when it was built (a board's sequins never move).
//
// Each cell keeps its sequins' positions, and apart from them the positions of those that are
// paintable, so that the nearest paintable sequin is found from the brush centre outwards without
// reaching into a sequin until it is the answer; the answer is checked against the sequin itself,
// and one that is no longer paintable is unfiled and the search goes on. The grid follows the
// board as the painting screen changes it: sequins are painted one by one and never unpainted, and
// selecting a color numbers every sequin of the board, its own on and every other color off (the
// colors of a picture are whole 8-bit steps apart, so a selection tells them apart exactly). It
// notices a selection by watching one unpainted sequin of each color, and then refiles every
// paintable sequin. Painted sequins are looked up in the sequins themselves, under the brush only.
class SequinGrid {
public:
    void Build(const std::vector<Ref<Sequin>>& board);
    void Clear();
    bool empty() const { return board_.empty(); }

    Sequin* Nearest(const Bounds& brush, Vector3 centre, SequinPicker::Kind kind);
    Sequin* First(const Bounds& brush, SequinPicker::Kind kind);
    // Every hit, in board order.
    void Collect(const Bounds& brush, SequinPicker::Kind kind, std::vector<Sequin*>& out);

private:
    struct Spot {
        Vector3 position;
        int index;  // on the board
    };
    // The sequin watched for one color: the first of its sequins not painted when last seen.
    struct Watch {
        Ref<Sequin> sequin;
        int index = -1;  // -1 once every sequin of the color is painted
        int member = 0;  // its place among the color's members
        int end = 0;     // past the color's last member
    };
    struct CellRange {
        int x0, x1, y0, y1;
    };

    void FileCells();
    void GroupColors();
    int CellX(float x) const;
    int CellY(float y) const;
    CellRange CellsUnder(const Bounds& brush) const;
    size_t CellAt(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x);
    }

    // The sequin at this board index, when it is alive and matches.
    Sequin* Live(int index, SequinPicker::Kind kind) const;
    // Brings the paintable cells up to the board: a watched sequin painted hands the watch on, a
    // watched sequin whose selection changed refiles them all. While the selected color's watch
    // sees it still selected, no other color can have been selected.
    void FollowBoard();
    enum class Seen { Unchanged, Changed, AllPainted };
    Seen Look(Watch& watch);
    bool HandOn(Watch& watch);
    void FindSelectedWatch();
    void Refile();
    void Unfile(int index);

    // The nearest filed paintable spot under the brush, from the centre's cell outwards.
    const Spot* NearestPaintableSpot(const Bounds& brush, Vector3 centre) const;
    // How near the centre any spot of a cell outside `ring` cells around its cell can be.
    float NearestBeyondRing(Vector3 centre, int cx, int cy, int ring) const;
    void MarkOccupied(size_t cell, bool occupied);
    bool Occupied(int x, int y) const {
        return (occupied_[static_cast<size_t>(y * wordsPerRow_ + x / 64)] >> (x % 64)) & 1;
    }
    // Calls visit(x) for each cell of row y from x0 to x1 that has paintable spots.
    template <typename Visit>
    void ForEachOccupied(int y, int x0, int x1, Visit&& visit) const;
    bool AnyOccupied(const CellRange& range) const;
    template <typename Visit>
    void ForEachPaintableUnder(const Bounds& brush, Visit&& visit) const;
    template <typename Visit>
    void ForEachPaintedUnder(const Bounds& brush, Visit&& visit) const;

    Sequin* NearestPaintable(const Bounds& brush, Vector3 centre);
    Sequin* FirstPaintable(const Bounds& brush);
    void CollectPaintable(const Bounds& brush, std::vector<Sequin*>& out);

    std::vector<Ref<Sequin>> board_;
    std::vector<Spot> spots_;              // by cell, in board order within a cell
    std::vector<int> cellStart_;           // where each cell's spots begin; one past the last
    std::vector<Spot> paintable_;          // each cell's paintable spots, from its start
    std::vector<int> paintableCount_;      // per cell
    std::vector<std::uint64_t> occupied_;  // a bit per cell with paintable spots, row by row
    int wordsPerRow_ = 0;
    std::vector<int> cellOf_;          // per board index; -1 when not filed
    std::vector<std::uint8_t> filed_;  // per board index: among the paintable spots
    std::vector<int> colorMembers_;    // board indexes, color by color, in board order
    std::vector<Watch> watches_;       // one per color
    int selectedWatch_ = -1;           // a watch whose sequin is filed as paintable
    std::vector<int> hits_;
    float originX_ = 0, originY_ = 0, cellSize_ = 1;
    float slack_ = 0;  // how far a position may stray from its cell by rounding
    int columns_ = 0, rows_ = 0;
};

}  // namespace sparvo
