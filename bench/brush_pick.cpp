// Finding the sequin that a move event paints: the nearest paintable sequin under the brush, on
// boards of 5,000, 50,000 and 100,000 sequins in 24 colors with half of them painted and one color
// selected. The game's own pick (the board filed for the brush, asked as the camera asks it) and
// the walk over the whole board, each against a nanoflann 1-nearest query over the plain
// positions of the same candidates, the selected color's unpainted sequins, at the same brush
// centres; every way must give the same answers. Then the painting order's write and flush after
// the 1st and after the 5,000th sequin, against raw SQLite upserts of the same two rows.
#include <sqlite3.h>
#include <nanoflann.hpp>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "BenchFiles.h"
#include "RatioReporter.h"
#include "board/CameraSequinDotDetect.h"
#include "board/SequinTemplate.h"
#include "board/painting/PaintableBoard.h"
#include "board/painting/PaintingOrder.h"
#include "board/painting/PaletteBar.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/storage/PreferenceStore.h"
#include "view/BrushPick.h"

namespace sparvo {

namespace {

constexpr float kBoardWidth = 4.2f;
constexpr float kBrushHalf = 0.175f;  // the brush while painting
constexpr int kQueries = 1024;
constexpr int kColors = 24;
constexpr int kTilesPerSide = 14;  // patches of one color, as pictures have them
constexpr int kSelected = 0;
constexpr double kGoal = 3;

Color PaletteColor(int n) {
    return {static_cast<float>(n) / kColors, 0.5f, 0.25f, 1};
}

Bounds BrushAt(Vector3 c) {
    const Vector3 half{kBrushHalf, kBrushHalf, kBrushHalf};
    return {c - half, c + half};
}

// A picture's board as the painting screen has it: rows of sequins filling a square in patches of
// 24 colors, half of them painted as a restored progress paints them, one color selected on the
// palette. The brush centres are a stroke's moves: three in four over the selected color's
// unpainted sequins, the rest anywhere on the board.
class Board : public PaintableBoard {
public:
    std::vector<Ref<Sequin>> sequins;
    std::vector<int> candidates;  // board indexes of the selected color's unpainted sequins
    std::vector<Vector3> candidatePositions;
    std::vector<Vector3> centres;

    explicit Board(int count) {
        GameObject& original = SequinTemplate::Build(world_);
        GameObject& root = world_.CreateObject("SequinMove");
        auto& builder = world_.CreateObject("builder").AddComponent<CameraSequinDotDetect>();
        builder.sequinTemplate = &original;
        builder.sequinMove = &root.transform();
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        const float step = kBoardWidth / static_cast<float>(side);
        std::vector<SequinInfo> records;
        for (int i = 0; i < count; ++i) {
            const int column = i % side, row = i / side;
            const int tile = (column * kTilesPerSide / side) * 5 + (row * kTilesPerSide / side) * 7;
            records.push_back({{static_cast<float>(column) * step - kBoardWidth / 2,
                                static_cast<float>(row) * step - kBoardWidth / 2},
                               PaletteColor(tile % kColors),
                               0});
        }
        for (Sequin* s : builder.MakeSvgDots(records, step, false)) sequins.emplace_back(s);
        // 7919 is prime: i * 7919 runs over every index once, so exactly half are painted.
        for (int i = 0; i < count / 2; ++i)
            sequins[static_cast<size_t>((static_cast<long long>(i) * 7919) % count)]
                ->PaintWithoutMoveAnim();
        PaletteBar::NumberSequinsOf(PaletteColor(kSelected), 1, sequins);
        for (size_t i = 0; i < sequins.size(); ++i) {
            if (!SequinPicker::Matches(*sequins[i], SequinPicker::Kind::Paintable)) continue;
            candidates.push_back(static_cast<int>(i));
            candidatePositions.push_back(sequins[i]->transform().position());
        }
        Random::InitState(3);
        for (int q = 0; q < kQueries; ++q) {
            if (q % 4 == 3) {
                centres.push_back({Random::Range(-kBoardWidth / 2, kBoardWidth / 2),
                                   Random::Range(-kBoardWidth / 2, kBoardWidth / 2), 0});
                continue;
            }
            const Vector3 at = candidatePositions[static_cast<size_t>(
                Random::Range(0, static_cast<int>(candidatePositions.size())))];
            centres.push_back({at.x + Random::Range(-kBrushHalf, kBrushHalf),
                               at.y + Random::Range(-kBrushHalf, kBrushHalf), 0});
        }
    }

    const std::vector<Ref<Sequin>>& BoardSequins() const override { return sequins; }
    int BoardVersion() const override { return 1; }
    void PaintSequin(Sequin& sequin) override { sequin.Paint(); }
    bool BoardShown() const override { return true; }

private:
    World world_;
};

Board& BoardOf(int count) {
    static std::map<int, std::unique_ptr<Board>> boards;
    auto& board = boards[count];
    if (!board) board = std::make_unique<Board>(count);
    return *board;
}

// nanoflann over the candidates' plain positions.
struct PointCloud {
    const std::vector<Vector3>* points;
    size_t kdtree_get_point_count() const { return points->size(); }
    float kdtree_get_pt(size_t i, size_t dim) const {
        const Vector3& p = (*points)[i];
        return dim == 0 ? p.x : dim == 1 ? p.y : p.z;
    }
    template <class B>
    bool kdtree_get_bbox(B&) const {
        return false;
    }
};
using KdTree = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<float, PointCloud>,
                                                   PointCloud, 3, uint32_t>;

// The 1-nearest candidate, when it lies under the brush. The brush is a box, so a nearer
// candidate just outside a side can hide one inside a corner: only then, when the nearest lies
// outside but within the corners' reach, the candidates within that reach are looked through.
class KdPick {
public:
    explicit KdPick(const Board& board)
        : board_(board), cloud_{&board.candidatePositions}, tree_(3, cloud_, {10}) {
        tree_.buildIndex();
    }

    Sequin* Nearest(Vector3 c) {
        const float query[3] = {c.x, c.y, c.z};
        uint32_t nearest = 0;
        float squared = 0;
        if (tree_.knnSearch(query, 1, &nearest, &squared) == 0) return nullptr;
        const Bounds brush = BrushAt(c);
        if (brush.Contains(board_.candidatePositions[nearest])) return SequinAt(nearest);
        if (squared > kCornerReach) return nullptr;
        return NearestInCorners(query, brush, c);
    }

private:
    static constexpr float kCornerReach = 3 * kBrushHalf * kBrushHalf;

    Sequin* SequinAt(uint32_t candidate) const {
        return board_.sequins[static_cast<size_t>(board_.candidates[candidate])].Get();
    }
    Sequin* NearestInCorners(const float* query, const Bounds& brush, Vector3 c) {
        tree_.radiusSearch(query, kCornerReach, found_, nanoflann::SearchParams(10, 0, false));
        Sequin* best = nullptr;
        float bestDistance = 0;
        uint32_t bestIndex = 0;
        for (const auto& [candidate, squared] : found_) {
            const Vector3 p = board_.candidatePositions[candidate];
            if (!brush.Contains(p)) continue;
            const float d = Vector3::Distance(p, c);
            if (!best || d < bestDistance || (d == bestDistance && candidate < bestIndex)) {
                best = SequinAt(candidate);
                bestDistance = d;
                bestIndex = candidate;
            }
        }
        return best;
    }

    const Board& board_;
    PointCloud cloud_;
    KdTree tree_;
    std::vector<std::pair<uint32_t, float>> found_;
};

// How many brush centres the game's pick, the walk and nanoflann do not all answer alike.
int Disagreements(Board& board) {
    BrushPick pick;
    KdPick kd(board);
    std::vector<Sequin*> hits;
    int differ = 0;
    for (const Vector3& c : board.centres) {
        Sequin* game = pick.Of(board).Nearest(BrushAt(c), c, SequinPicker::Kind::Paintable);
        Sequin* walk = SequinPicker::NearestByWalk(board.sequins, BrushAt(c), c,
                                                   SequinPicker::Kind::Paintable, hits);
        if (game != walk || game != kd.Nearest(c)) ++differ;
    }
    return differ;
}

void BM_PickByWalk(benchmark::State& state) {
    Board& board = BoardOf(static_cast<int>(state.range(0)));
    std::vector<Sequin*> hits;
    size_t q = 0;
    for (auto _ : state) {
        const Vector3 c = board.centres[q++ % kQueries];
        benchmark::DoNotOptimize(SequinPicker::NearestByWalk(board.sequins, BrushAt(c), c,
                                                             SequinPicker::Kind::Paintable, hits));
    }
}
BENCHMARK(BM_PickByWalk)->Arg(5000)->Arg(50000)->Arg(100000);

// The game's pick, as the camera makes it on every move of a stroke.
void BM_PickByGrid(benchmark::State& state) {
    Board& board = BoardOf(static_cast<int>(state.range(0)));
    if (const int differ = Disagreements(board)) {
        state.SkipWithError(
            (std::to_string(differ) + " brush centres answered differently").c_str());
        return;
    }
    BrushPick pick;
    pick.Of(board);
    size_t q = 0;
    for (auto _ : state) {
        const Vector3 c = board.centres[q++ % kQueries];
        const Bounds brush = BrushAt(c);
        benchmark::DoNotOptimize(
            pick.Of(board).Nearest(brush, brush.center(), SequinPicker::Kind::Paintable));
    }
    state.counters["candidates"] = static_cast<double>(board.candidates.size());
}
BENCHMARK(BM_PickByGrid)->Arg(5000)->Arg(50000)->Arg(100000);

void BM_PickByKdTree(benchmark::State& state) {
    Board& board = BoardOf(static_cast<int>(state.range(0)));
    KdPick kd(board);
    size_t q = 0;
    for (auto _ : state) benchmark::DoNotOptimize(kd.Nearest(board.centres[q++ % kQueries]));
}
BENCHMARK(BM_PickByKdTree)->Arg(5000)->Arg(50000)->Arg(100000);

using bench::FreshFile;

std::vector<int> OrderOf(int painted) {
    std::vector<int> order(static_cast<size_t>(painted));
    for (int i = 0; i < painted; ++i) order[static_cast<size_t>(i)] = (i * 7919) % 50000;
    return order;
}

// What every painted sequin costs the store: the whole order joined and written, then the flush
// (the game flushes it with the next sequin's chest count).
void BM_OrderWriteAndFlush(benchmark::State& state) {
    PreferenceStore store(FreshFile("sparvo-bench-order.db"));
    const std::vector<int> order = OrderOf(static_cast<int>(state.range(0)));
    int count = 0;
    for (auto _ : state) {
        store.SetString("rose", PaintingOrder::Join(order));
        store.SetInt("CurrentSequinCount", ++count);
        store.Flush();
    }
}
BENCHMARK(BM_OrderWriteAndFlush)->Arg(1)->Arg(5000);

void BM_RawUpsertOfTheOrder(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(FreshFile("sparvo-bench-order-raw.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                       "excluded.value;",
                       -1, &upsert, nullptr);
    const std::string text = PaintingOrder::Join(OrderOf(static_cast<int>(state.range(0))));
    int count = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
        sqlite3_bind_text(upsert, 1, "rose", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, "CurrentSequinCount", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, ++count);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawUpsertOfTheOrder)->Arg(1)->Arg(5000);

using Comparison = sparvo::bench::RatioReporter::Comparison;

std::vector<Comparison> PickComparisons() {
    std::vector<Comparison> rows;
    for (const auto& [n, text] : {std::pair{"5000", "5,000"}, std::pair{"50000", "50,000"},
                                  std::pair{"100000", "100,000"}}) {
        const std::string kd = std::string("BM_PickByKdTree/") + n;
        rows.push_back({std::string("pick per move, ") + text + " sequins, the walk",
                        std::string("BM_PickByWalk/") + n, kd});
        rows.push_back({std::string("pick per move, ") + text + " sequins, the game's pick",
                        std::string("BM_PickByGrid/") + n, kd, 1, 1, sparvo::kGoal});
    }
    return rows;
}

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    std::vector<sparvo::Comparison> comparisons = sparvo::PickComparisons();
    comparisons.push_back({"order write and flush at the 1st sequin", "BM_OrderWriteAndFlush/1",
                           "BM_RawUpsertOfTheOrder/1"});
    comparisons.push_back({"order write and flush at the 5,000th sequin",
                           "BM_OrderWriteAndFlush/5000", "BM_RawUpsertOfTheOrder/5000"});
    return sparvo::bench::RunWithRatios(argc, argv, std::move(comparisons));
}
