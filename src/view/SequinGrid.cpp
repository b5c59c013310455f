/*
 * Answers brush queries by filing sequin positions into a uniform grid and scanning only the cells
 * under the brush. Build lays the spots out cell by cell, groups board indexes by color and then
 * files the paintable ones. Paintable queries first call FollowBoard, which compares watched
 * sequins with filed_, and then confirm a candidate with Live and unfile it when it no longer
 * matches. paintable_, paintableCount_, occupied_ and filed_ describe one set, so Refile and
 * Unfile change them together. Painted queries skip that bookkeeping and read the sequins' own
 * flags.
 */
#include "view/SequinGrid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "platform/engine/Transform.h"

namespace sparvo {

namespace {

constexpr int kSequinsPerCell = 2;
// Sets a least cell size from the longer side, so a long thin board with almost no area cannot ask
// for a huge number of columns. A side of 2048 gets cells at least 2 wide.
constexpr int kMaxCellsPerSide = 1024;

using ColorKey = std::array<std::uint32_t, 4>;

// Sequins of exactly the same color are numbered alike whenever a color is selected.
ColorKey KeyOf(Color c) {
    // Bit patterns give std::map a strict order even for NaN, which comparing floats would not.
    // They also make 0.0f and -0.0f different keys.
    return {std::bit_cast<std::uint32_t>(c.r), std::bit_cast<std::uint32_t>(c.g),
            std::bit_cast<std::uint32_t>(c.b), std::bit_cast<std::uint32_t>(c.a)};
}

}  // namespace

void SequinGrid::Clear() {
    board_.clear();
    spots_.clear();
    cellStart_.clear();
    paintable_.clear();
    paintableCount_.clear();
    cellOf_.clear();
    filed_.clear();
    colorMembers_.clear();
    watches_.clear();
    selectedWatch_ = -1;
    // Zero columns make the searches return early, so occupied_ and wordsPerRow_ may keep old
    // values until FileCells sets them again.
    columns_ = rows_ = 0;
}

void SequinGrid::Build(const std::vector<Ref<Sequin>>& board) {
    Clear();
    board_ = board;
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    spots_.reserve(board_.size());
    for (size_t i = 0; i < board_.size(); ++i) {
        const Sequin* sequin = board_[i].Get();
        if (!sequin) continue;
        const Vector3 p = sequin->transform().position();
        // The index counts null entries too, because cellOf_ and filed_ are addressed by place on
        // the board.
        spots_.push_back({p, static_cast<int>(i)});
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // Without a live sequin the limits keep their inverted starting values. The grid then has no
    // columns and finds nothing, although empty() is still false for a board of null entries.
    if (minX > maxX) return;
    // Sequins in one straight line span no area, so a tiny floor stands in for it.
    const float area = std::max((maxX - minX) * (maxY - minY), 1e-6f);
    // Evenly spread sequins come to about kSequinsPerCell a cell: 200 of them on 10 by 10 give
    // sqrt(100 * 2 / 200) = 1.
    cellSize_ = std::max(std::sqrt(area * kSequinsPerCell / static_cast<float>(board_.size())),
                         std::max(maxX - minX, maxY - minY) / kMaxCellsPerSide);
    cellSize_ = std::max(cellSize_, 1e-4f);
    originX_ = minX;
    originY_ = minY;
    // The extra column holds the sequin at the far edge: with width 10 and cell size 1 it falls in
    // cell 10, the eleventh.
    columns_ = static_cast<int>((maxX - minX) / cellSize_) + 1;
    rows_ = static_cast<int>((maxY - minY) / cellSize_) + 1;
    // Positions are rounded into cells; a search that stops by cell edges allows for it.
    slack_ = cellSize_ * 1e-4f +
             4e-6f * (std::fabs(minX) + std::fabs(minY) + std::fabs(maxX) + std::fabs(maxY));
    // The order matters: GroupColors reads cellOf_, and Refile needs both the cell layout and the
    // color groups.
    FileCells();
    GroupColors();
    Refile();
}

// A counting sort by cell: count the spots, turn the counts into starts, then drop each spot into
// the next free place of its cell.
void SequinGrid::FileCells() {
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    cellStart_.assign(cells + 1, 0);
    cellOf_.assign(board_.size(), -1);
    for (const Spot& spot : spots_) {
        const size_t cell = CellAt(CellX(spot.position.x), CellY(spot.position.y));
        cellOf_[static_cast<size_t>(spot.index)] = static_cast<int>(cell);
        // Counting one place ahead lets the running sum below produce starts. Cells with 2, 0 and
        // 3 spots give 0 2 0 3 here and 0 2 2 5 after it, so an empty cell starts where the next
        // one does.
        ++cellStart_[cell + 1];
    }
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    // Spots come in board order, so each cell keeps them in board order.
    std::vector<int> next(cellStart_.begin(), cellStart_.end() - 1);
    std::vector<Spot> filed(spots_.size());
    for (const Spot& spot : spots_)
        filed[static_cast<size_t>(
            next[static_cast<size_t>(cellOf_[static_cast<size_t>(spot.index)])]++)] = spot;
    spots_ = std::move(filed);
    // paintable_ shares the layout of spots_, so every cell has room for all its spots and changes
    // in one cell never move another's.
    paintable_.resize(spots_.size());
    paintableCount_.assign(cells, 0);
    // Rounds up to whole words, so 65 columns take two. Each row starts on a new word.
    wordsPerRow_ = (columns_ + 63) / 64;
    occupied_.assign(static_cast<size_t>(wordsPerRow_) * static_cast<size_t>(rows_), 0);
    filed_.assign(board_.size(), 0);
}

// A second counting sort, by color. Groups are numbered in the order their colors first appear on
// the board, and each watch gets the end of its group; the start is the end of the group before.
void SequinGrid::GroupColors() {
    std::map<ColorKey, int> colorOf;
    std::vector<int> color(board_.size(), -1);
    std::vector<int> counts;
    for (size_t i = 0; i < board_.size(); ++i) {
        if (cellOf_[i] < 0) continue;
        const auto [it, added] =
            colorOf.try_emplace(KeyOf(board_[i]->sequinColor), static_cast<int>(counts.size()));
        if (added) counts.push_back(0);
        color[i] = it->second;
        ++counts[static_cast<size_t>(it->second)];
    }
    watches_.resize(counts.size());
    std::vector<int> next(counts.size());
    int end = 0;
    for (size_t g = 0; g < counts.size(); ++g) {
        next[g] = end;
        end += counts[g];
        watches_[g].end = end;
    }
    colorMembers_.resize(static_cast<size_t>(end));
    // Walking in board order keeps each group in board order: colors 0 1 0 give members 0 2 1,
    // with ends 2 and 3.
    for (size_t i = 0; i < board_.size(); ++i)
        if (color[i] >= 0)
            colorMembers_[static_cast<size_t>(next[static_cast<size_t>(color[i])]++)] =
                static_cast<int>(i);
}

int SequinGrid::CellX(float x) const {
    // Needs at least one column, since clamp requires its upper limit not to be below the lower
    // one; the searches check columns_ first. With origin 0 and cell size 2, x = 5 lands in column
    // 2.
    return std::clamp(static_cast<int>(std::floor((x - originX_) / cellSize_)), 0, columns_ - 1);
}

int SequinGrid::CellY(float y) const {
    return std::clamp(static_cast<int>(std::floor((y - originY_) / cellSize_)), 0, rows_ - 1);
}

SequinGrid::CellRange SequinGrid::CellsUnder(const Bounds& brush) const {
    // Cells are clamped to the grid, so a brush beyond the board's edge still sees the edge cells
    // (whose sequins it cannot contain anyway).
    return {CellX(brush.min.x), CellX(brush.max.x), CellY(brush.min.y), CellY(brush.max.y)};
}

Sequin* SequinGrid::Live(int index, SequinPicker::Kind kind) const {
    Sequin* sequin = board_[static_cast<size_t>(index)].Get();
    return sequin && SequinPicker::Matches(*sequin, kind) ? sequin : nullptr;
}

// Following the board ----------------------------------------------------------------------------

void SequinGrid::FollowBoard() {
    // The usual case costs one look. If the watched sequin was painted, Look moves the watch on,
    // and Unchanged then speaks for the next unpainted sequin of that color.
    if (selectedWatch_ >= 0 &&
        Look(watches_[static_cast<size_t>(selectedWatch_)]) == Seen::Unchanged)
        return;
    // One changed color is enough, because Refile rebuilds every watch and every cell.
    for (Watch& watch : watches_) {
        if (Look(watch) == Seen::Changed) {
            Refile();
            return;
        }
    }
    // No selection changed, but the selected color may have run out, so another filed watch is
    // sought. While there is none, each call looks through all the watches.
    FindSelectedWatch();
}

SequinGrid::Seen SequinGrid::Look(Watch& watch) {
    if (watch.index < 0) return Seen::AllPainted;
    const Sequin* sequin = watch.sequin.Get();
    // A true HandOn has just stored a live, unpainted sequin, which is why the Get after it is
    // used without a null check.
    if ((!sequin || sequin->isPainted) && !HandOn(watch)) return Seen::AllPainted;
    sequin = watch.sequin.Get();
    // The sequin is unpainted here, so the match comes down to isColoring, compared with what was
    // filed for it.
    const bool paintable = SequinPicker::Matches(*sequin, SequinPicker::Kind::Paintable);
    return paintable == (filed_[static_cast<size_t>(watch.index)] != 0) ? Seen::Unchanged
                                                                        : Seen::Changed;
}

void SequinGrid::FindSelectedWatch() {
    selectedWatch_ = -1;
    for (size_t w = 0; w < watches_.size() && selectedWatch_ < 0; ++w)
        if (watches_[w].index >= 0 && filed_[static_cast<size_t>(watches_[w].index)])
            selectedWatch_ = static_cast<int>(w);
}

bool SequinGrid::HandOn(Watch& watch) {
    // Takes the painted or vanished sequin out of its cell before moving on. The watch must still
    // have an index of 0 or more.
    if (filed_[static_cast<size_t>(watch.index)]) Unfile(watch.index);
    // The place only moves forward, so between two refiles each member is passed at most once.
    // This relies on painted sequins staying painted.
    while (++watch.member < watch.end) {
        const int index = colorMembers_[static_cast<size_t>(watch.member)];
        Sequin* sequin = board_[static_cast<size_t>(index)].Get();
        if (sequin && !sequin->isPainted) {
            watch.index = index;
            watch.sequin = sequin;
            return true;
        }
        if (filed_[static_cast<size_t>(index)]) Unfile(index);
    }
    watch.index = -1;
    watch.sequin = nullptr;
    return false;
}

// Rebuilds the filing from the sequins' present flags in two passes: first by color, setting
// filed_ and the watches, then by cell, copying the filed spots.
void SequinGrid::Refile() {
    std::fill(filed_.begin(), filed_.end(), std::uint8_t{0});
    int begin = 0;
    for (Watch& watch : watches_) {
        watch.index = -1;
        watch.sequin = nullptr;
        // Stands for a color with nothing left to watch, unless an unpainted member is found
        // below.
        watch.member = watch.end;
        for (int m = begin; m < watch.end; ++m) {
            const int index = colorMembers_[static_cast<size_t>(m)];
            Sequin* sequin = board_[static_cast<size_t>(index)].Get();
            if (!sequin) continue;
            if (SequinPicker::Matches(*sequin, SequinPicker::Kind::Paintable))
                filed_[static_cast<size_t>(index)] = 1;
            if (watch.index < 0 && !sequin->isPainted) {
                watch.index = index;
                watch.sequin = sequin;
                watch.member = m;
            }
        }
        begin = watch.end;
    }
    FindSelectedWatch();
    for (size_t c = 0; c < paintableCount_.size(); ++c) {
        const auto start = static_cast<size_t>(cellStart_[c]);
        size_t count = 0;
        for (size_t k = start; k < static_cast<size_t>(cellStart_[c + 1]); ++k)
            if (filed_[static_cast<size_t>(spots_[k].index)])
                paintable_[start + count++] = spots_[k];
        paintableCount_[c] = static_cast<int>(count);
        MarkOccupied(c, count > 0);
    }
}

// With 100 columns a row takes two words, so cell 170 is column 70 of row 1: word 1 * 2 + 1 = 3,
// bit 6.
void SequinGrid::MarkOccupied(size_t cell, bool occupied) {
    const size_t x = cell % static_cast<size_t>(columns_), y = cell / static_cast<size_t>(columns_);
    std::uint64_t& word = occupied_[y * static_cast<size_t>(wordsPerRow_) + x / 64];
    const std::uint64_t bit = std::uint64_t{1} << (x % 64);
    word = occupied ? word | bit : word & ~bit;
}

void SequinGrid::Unfile(int index) {
    const auto cell = static_cast<size_t>(cellOf_[static_cast<size_t>(index)]);
    const auto first = paintable_.begin() + cellStart_[cell];
    const auto last = first + paintableCount_[cell];
    const auto found =
        std::find_if(first, last, [index](const Spot& spot) { return spot.index == index; });
    // A spot that is not filed leaves the count and the bits as they were.
    if (found == last) return;
    // Closes the gap, since readers take the first paintableCount_ entries of the cell.
    std::copy(found + 1, last, found);
    if (--paintableCount_[cell] == 0) MarkOccupied(cell, false);
    filed_[static_cast<size_t>(index)] = 0;
}

// Searching --------------------------------------------------------------------------------------

template <typename Visit>
void SequinGrid::ForEachOccupied(int y, int x0, int x1, Visit&& visit) const {
    const std::uint64_t* row = occupied_.data() + static_cast<size_t>(y * wordsPerRow_);
    for (int w = x0 / 64; w <= x1 / 64; ++w) {
        std::uint64_t bits = row[w];
        // The two masks trim the first and last word: x0 = 3 clears bits 0 to 2 and x1 = 5 clears
        // those above 5, leaving 3 to 5. Both shifts stay within 0 to 63.
        if (w == x0 / 64) bits &= ~std::uint64_t{0} << (x0 % 64);
        if (w == x1 / 64) bits &= ~std::uint64_t{0} >> (63 - x1 % 64);
        // Clearing the lowest set bit each time visits the cells from left to right and skips
        // empty ones at no cost.
        for (; bits; bits &= bits - 1) visit(w * 64 + std::countr_zero(bits));
    }
}

bool SequinGrid::AnyOccupied(const CellRange& range) const {
    bool any = false;
    for (int y = range.y0; y <= range.y1 && !any; ++y)
        ForEachOccupied(y, range.x0, range.x1, [&any](int) { any = true; });
    return any;
}

// Measures to the nearest side of the square of cells up to `ring`. A centre 0.3 from one side and
// further from the others gives 0.3 less the slack. Depth can only lengthen a 3D distance, so the
// bound holds for any z. For a centre off the grid it may be negative, which never ends the
// search.
float SequinGrid::NearestBeyondRing(Vector3 centre, int cx, int cy, int ring) const {
    const float left = originX_ + static_cast<float>(cx - ring) * cellSize_;
    const float right = originX_ + static_cast<float>(cx + ring + 1) * cellSize_;
    const float bottom = originY_ + static_cast<float>(cy - ring) * cellSize_;
    const float top = originY_ + static_cast<float>(cy + ring + 1) * cellSize_;
    return std::min(std::min(centre.x - left, right - centre.x),
                    std::min(centre.y - bottom, top - centre.y)) -
           slack_;
}

const SequinGrid::Spot* SequinGrid::NearestPaintableSpot(const Bounds& brush,
                                                         Vector3 centre) const {
    if (columns_ == 0) return nullptr;
    const CellRange range = CellsUnder(brush);
    const int cx = CellX(centre.x), cy = CellY(centre.y);
    // Enough rings to reach the farthest side of the range: a centre in column 5 with columns 3 to
    // 9 needs at least 4.
    const int rings = std::max({std::abs(cx - range.x0), std::abs(range.x1 - cx),
                                std::abs(cy - range.y0), std::abs(range.y1 - cy)});
    const Spot* best = nullptr;
    float bestDistance = 0;
    auto visit = [&](int x, int y) {
        const size_t cell = CellAt(x, y);
        const Spot* first = paintable_.data() + cellStart_[cell];
        for (const Spot* spot = first; spot != first + paintableCount_[cell]; ++spot) {
            if (!brush.Contains(spot->position)) continue;
            const float d = Vector3::Distance(spot->position, centre);
            // Cells are not visited in board order, so ties are settled by the lower index.
            if (!best || d < bestDistance || (d == bestDistance && spot->index < best->index)) {
                best = spot;
                bestDistance = d;
            }
        }
    };
    // The search ends only when the bound is strictly greater than the best distance, because an
    // equally near spot in the next ring could still win by its index.
    for (int ring = 0; ring <= rings; ++ring) {
        // Every cell of this ring lies outside the square of the rings before it.
        if (best && ring > 0 && NearestBeyondRing(centre, cx, cy, ring - 1) > bestDistance) break;
        // Nothing near the centre: the brush may hold nothing at all.
        if (!best && ring == 2 && !AnyOccupied(range)) break;
        const int x0 = std::max(cx - ring, range.x0), x1 = std::min(cx + ring, range.x1);
        const int y0 = std::max(cy - ring, range.y0), y1 = std::min(cy + ring, range.y1);
        for (int y = y0; y <= y1; ++y) {
            // The top and bottom rows of a ring are taken whole, the rows between only at their
            // two ends: ring 1 visits 3, 2 and 3 cells. The span can be empty when the centre lies
            // beside the range.
            if (y == cy - ring || y == cy + ring) {
                if (x0 <= x1) ForEachOccupied(y, x0, x1, [&visit, y](int x) { visit(x, y); });
                continue;
            }
            if (cx - ring >= range.x0 && Occupied(cx - ring, y)) visit(cx - ring, y);
            if (cx + ring <= range.x1 && Occupied(cx + ring, y)) visit(cx + ring, y);
        }
    }
    return best;
}

template <typename Visit>
void SequinGrid::ForEachPaintableUnder(const Bounds& brush, Visit&& visit) const {
    if (columns_ == 0) return;
    const CellRange range = CellsUnder(brush);
    for (int y = range.y0; y <= range.y1; ++y) {
        ForEachOccupied(y, range.x0, range.x1, [&](int x) {
            const size_t cell = CellAt(x, y);
            const Spot* first = paintable_.data() + cellStart_[cell];
            for (const Spot* spot = first; spot != first + paintableCount_[cell]; ++spot)
                if (brush.Contains(spot->position)) visit(*spot);
        });
    }
}

// Walks all the spots of a cell, as nothing records which are painted, and tests the stored
// position before reaching for the sequin.
template <typename Visit>
void SequinGrid::ForEachPaintedUnder(const Bounds& brush, Visit&& visit) const {
    if (columns_ == 0) return;
    const CellRange range = CellsUnder(brush);
    for (int y = range.y0; y <= range.y1; ++y) {
        for (int x = range.x0; x <= range.x1; ++x) {
            const size_t cell = CellAt(x, y);
            for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const Spot& spot = spots_[static_cast<size_t>(k)];
                if (!brush.Contains(spot.position)) continue;
                if (Sequin* sequin = Live(spot.index, SequinPicker::Kind::Painted))
                    visit(spot, sequin);
            }
        }
    }
}

// Answers ----------------------------------------------------------------------------------------

Sequin* SequinGrid::NearestPaintable(const Bounds& brush, Vector3 centre) {
    FollowBoard();
    while (const Spot* spot = NearestPaintableSpot(brush, centre)) {
        const int index = spot->index;
        if (Sequin* sequin = Live(index, SequinPicker::Kind::Paintable)) return sequin;
        // Each failed check removes the spot just found, so the loop ends at the latest when the
        // brush covers no filed spot.
        Unfile(index);
    }
    return nullptr;
}

Sequin* SequinGrid::FirstPaintable(const Bounds& brush) {
    FollowBoard();
    for (;;) {
        int first = -1;
        // The whole brush is scanned, since a later cell may hold a lower board index than an
        // earlier one.
        ForEachPaintableUnder(brush, [&first](const Spot& spot) {
            if (first < 0 || spot.index < first) first = spot.index;
        });
        if (first < 0) return nullptr;
        if (Sequin* sequin = Live(first, SequinPicker::Kind::Paintable)) return sequin;
        Unfile(first);
    }
}

void SequinGrid::CollectPaintable(const Bounds& brush, std::vector<Sequin*>& out) {
    FollowBoard();
    hits_.clear();
    // Indexes are gathered before any check, because Unfile shifts the very spots this walk reads.
    ForEachPaintableUnder(brush, [this](const Spot& spot) { hits_.push_back(spot.index); });
    std::sort(hits_.begin(), hits_.end());
    for (int index : hits_) {
        if (Sequin* sequin = Live(index, SequinPicker::Kind::Paintable)) {
            out.push_back(sequin);
        } else {
            Unfile(index);
        }
    }
}

Sequin* SequinGrid::Nearest(const Bounds& brush, Vector3 centre, SequinPicker::Kind kind) {
    if (kind == SequinPicker::Kind::Paintable) return NearestPaintable(brush, centre);
    Sequin* best = nullptr;
    int bestIndex = 0;
    float bestDistance = 0;
    // Painted flags are read from the sequins, so no FollowBoard is needed. Ties go to the lower
    // index, as for paintable ones.
    ForEachPaintedUnder(brush, [&](const Spot& spot, Sequin* sequin) {
        const float d = Vector3::Distance(spot.position, centre);
        if (!best || d < bestDistance || (d == bestDistance && spot.index < bestIndex)) {
            best = sequin;
            bestIndex = spot.index;
            bestDistance = d;
        }
    });
    return best;
}

Sequin* SequinGrid::First(const Bounds& brush, SequinPicker::Kind kind) {
    if (kind == SequinPicker::Kind::Paintable) return FirstPaintable(brush);
    Sequin* first = nullptr;
    int firstIndex = 0;
    ForEachPaintedUnder(brush, [&](const Spot& spot, Sequin* sequin) {
        if (!first || spot.index < firstIndex) {
            first = sequin;
            firstIndex = spot.index;
        }
    });
    return first;
}

void SequinGrid::Collect(const Bounds& brush, SequinPicker::Kind kind, std::vector<Sequin*>& out) {
    out.clear();
    if (kind == SequinPicker::Kind::Paintable) {
        CollectPaintable(brush, out);
        return;
    }
    hits_.clear();
    ForEachPaintedUnder(brush, [this](const Spot& spot, Sequin*) { hits_.push_back(spot.index); });
    std::sort(hits_.begin(), hits_.end());
    // The walk has just seen these sequins alive, so they are not tested again.
    for (int index : hits_) out.push_back(board_[static_cast<size_t>(index)].Get());
}

}  // namespace sparvo
