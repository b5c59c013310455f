#include "view/SequinGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Transform.h"

namespace sparvo {

namespace {

constexpr int kSequinsPerCell = 2;
constexpr int kMaxCellsPerSide = 1024;

}  // namespace

void SequinGrid::Clear() {
    board_.clear();
    cells_.clear();
    columns_ = rows_ = 0;
}

void SequinGrid::Build(const std::vector<Ref<Sequin>>& board) {
    Clear();
    board_ = board;
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const Ref<Sequin>& ref : board_) {
        if (!ref) continue;
        const Vector3 p = ref->transform().position();
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    if (minX > maxX) return;
    const float area = std::max((maxX - minX) * (maxY - minY), 1e-6f);
    cellSize_ = std::max(std::sqrt(area * kSequinsPerCell / static_cast<float>(board_.size())),
                         std::max(maxX - minX, maxY - minY) / kMaxCellsPerSide);
    cellSize_ = std::max(cellSize_, 1e-4f);
    originX_ = minX;
    originY_ = minY;
    columns_ = static_cast<int>((maxX - minX) / cellSize_) + 1;
    rows_ = static_cast<int>((maxY - minY) / cellSize_) + 1;
    cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), {});
    for (size_t i = 0; i < board_.size(); ++i) {
        if (!board_[i]) continue;
        const Vector3 p = board_[i]->transform().position();
        cells_[static_cast<size_t>(CellY(p.y)) * static_cast<size_t>(columns_) +
               static_cast<size_t>(CellX(p.x))]
            .push_back(static_cast<int>(i));
    }
}

int SequinGrid::CellX(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - originX_) / cellSize_)), 0, columns_ - 1);
}

int SequinGrid::CellY(float y) const {
    return std::clamp(static_cast<int>(std::floor((y - originY_) / cellSize_)), 0, rows_ - 1);
}

template <typename Visit>
void SequinGrid::ForEachHit(const Bounds& brush, SequinPicker::Kind kind, Visit&& visit) const {
    if (cells_.empty()) return;
    // Cells are clamped to the grid, so a brush beyond the board's edge still sees the edge cells
    // (whose sequins it cannot contain anyway).
    const int x0 = CellX(brush.min.x), x1 = CellX(brush.max.x);
    const int y0 = CellY(brush.min.y), y1 = CellY(brush.max.y);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const auto& cell = cells_[static_cast<size_t>(y) * static_cast<size_t>(columns_) +
                                      static_cast<size_t>(x)];
            for (int index : cell) {
                Sequin* sequin = board_[static_cast<size_t>(index)].Get();
                if (sequin && SequinPicker::Matches(*sequin, kind) &&
                    brush.Contains(sequin->transform().position()))
                    visit(index, sequin);
            }
        }
    }
}

Sequin* SequinGrid::Nearest(const Bounds& brush, Vector3 centre, SequinPicker::Kind kind) const {
    Sequin* best = nullptr;
    int bestIndex = 0;
    float bestDistance = 0;
    ForEachHit(brush, kind, [&](int index, Sequin* sequin) {
        const float d = SequinPicker::DistanceTo(*sequin, centre);
        if (!best || d < bestDistance || (d == bestDistance && index < bestIndex)) {
            best = sequin;
            bestIndex = index;
            bestDistance = d;
        }
    });
    return best;
}

Sequin* SequinGrid::First(const Bounds& brush, SequinPicker::Kind kind) const {
    Sequin* first = nullptr;
    int firstIndex = 0;
    ForEachHit(brush, kind, [&](int index, Sequin* sequin) {
        if (!first || index < firstIndex) {
            first = sequin;
            firstIndex = index;
        }
    });
    return first;
}

void SequinGrid::Collect(const Bounds& brush, SequinPicker::Kind kind,
                         std::vector<Sequin*>& out) const {
    out.clear();
    std::vector<std::pair<int, Sequin*>> hits;
    ForEachHit(brush, kind, [&](int index, Sequin* sequin) { hits.emplace_back(index, sequin); });
    std::sort(hits.begin(), hits.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& hit : hits) out.push_back(hit.second);
}

}  // namespace sparvo
