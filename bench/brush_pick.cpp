// Finding the sequin that a move event paints: the nearest paintable sequin under the brush, on
// boards of 5,000 and 50,000 sequins, by the walk over the whole board, by the grid the game
// uses, and by a k-d tree query (nanoflann) as the reference. Then the painting order's write and
// flush after the 1st and after the 5,000th sequin, against raw SQLite upserts of the same two
// rows.
#include <sqlite3.h>
#include <nanoflann.hpp>

#include <cmath>
#include <map>
#include <memory>

#include "BenchFiles.h"
#include "RatioReporter.h"
#include "board/CameraSequinDotDetect.h"
#include "board/SequinTemplate.h"
#include "board/painting/PaintingOrder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/storage/PreferenceStore.h"
#include "view/SequinGrid.h"

namespace sparvo {

namespace {

constexpr float kBoardWidth = 4.2f;
constexpr float kBrushHalf = 0.175f;  // the brush while painting
constexpr int kQueries = 1024;

// A board as pictures have them: rows of sequins filling a square, every one paintable.
struct Board {
    World world;
    std::vector<Ref<Sequin>> sequins;
    std::vector<Vector3> positions;
    std::vector<Vector3> brushes;

    explicit Board(int count) {
        GameObject& original = SequinTemplate::Build(world);
        GameObject& root = world.CreateObject("SequinMove");
        auto& builder = world.CreateObject("builder").AddComponent<CameraSequinDotDetect>();
        builder.sequinTemplate = &original;
        builder.sequinMove = &root.transform();
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        const float step = kBoardWidth / static_cast<float>(side);
        std::vector<SequinInfo> records;
        for (int i = 0; i < count; ++i)
            records.push_back({{static_cast<float>(i % side) * step - kBoardWidth / 2,
                                static_cast<float>(i / side) * step - kBoardWidth / 2},
                               Color::White(),
                               0});
        for (Sequin* s : builder.MakeSvgDots(records, step, false)) {
            s->isColoring = true;
            sequins.emplace_back(s);
            positions.push_back(s->transform().position());
        }
        Random::InitState(3);
        for (int q = 0; q < kQueries; ++q)
            brushes.push_back({Random::Range(-kBoardWidth / 2, kBoardWidth / 2),
                               Random::Range(-kBoardWidth / 2, kBoardWidth / 2), 0});
    }
    static Bounds BrushAt(Vector3 c) {
        const Vector3 half{kBrushHalf, kBrushHalf, kBrushHalf};
        return {c - half, c + half};
    }
};

Board& BoardOf(int count) {
    static std::map<int, std::unique_ptr<Board>> boards;
    auto& board = boards[count];
    if (!board) board = std::make_unique<Board>(count);
    return *board;
}

void BM_PickByWalk(benchmark::State& state) {
    Board& board = BoardOf(static_cast<int>(state.range(0)));
    std::vector<Sequin*> hits;
    size_t q = 0;
    for (auto _ : state) {
        const Vector3 c = board.brushes[q++ % kQueries];
        benchmark::DoNotOptimize(SequinPicker::NearestByWalk(board.sequins, Board::BrushAt(c), c,
                                                             SequinPicker::Kind::Paintable, hits));
    }
}
BENCHMARK(BM_PickByWalk)->Arg(5000)->Arg(50000);

void BM_PickByGrid(benchmark::State& state) {
    Board& board = BoardOf(static_cast<int>(state.range(0)));
    SequinGrid grid;
    grid.Build(board.sequins);
    size_t q = 0;
    for (auto _ : state) {
        const Vector3 c = board.brushes[q++ % kQueries];
        benchmark::DoNotOptimize(grid.Nearest(Board::BrushAt(c), c, SequinPicker::Kind::Paintable));
    }
}
BENCHMARK(BM_PickByGrid)->Arg(5000)->Arg(50000);

// The k-d tree over the same positions: a radius query around the brush centre, then the same
// test of each hit, so that it answers the same question.
struct PointCloud {
    const std::vector<Vector3>* points;
    size_t kdtree_get_point_count() const { return points->size(); }
    float kdtree_get_pt(size_t i, size_t dim) const {
        return dim == 0 ? (*points)[i].x : (*points)[i].y;
    }
    template <class B>
    bool kdtree_get_bbox(B&) const {
        return false;
    }
};
using KdTree = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<float, PointCloud>,
                                                   PointCloud, 2, uint32_t>;

void BM_PickByKdTree(benchmark::State& state) {
    Board& board = BoardOf(static_cast<int>(state.range(0)));
    PointCloud cloud{&board.positions};
    KdTree tree(2, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
    tree.buildIndex();
    std::vector<std::pair<uint32_t, float>> found;
    nanoflann::SearchParams params;
    params.sorted = false;
    const float radius = 2 * kBrushHalf * kBrushHalf;  // squared: the brush's corners
    size_t q = 0;
    for (auto _ : state) {
        const Vector3 c = board.brushes[q++ % kQueries];
        const float query[2] = {c.x, c.y};
        tree.radiusSearch(query, radius, found, params);
        const Bounds brush = Board::BrushAt(c);
        Sequin* best = nullptr;
        float bestDistance = 0;
        uint32_t bestIndex = 0;
        for (const auto& hit : found) {
            Sequin* s = board.sequins[hit.first].Get();
            if (!s || !SequinPicker::Matches(*s, SequinPicker::Kind::Paintable) ||
                !brush.Contains(board.positions[hit.first]))
                continue;
            const float d = SequinPicker::DistanceTo(*s, c);
            if (!best || d < bestDistance || (d == bestDistance && hit.first < bestIndex)) {
                best = s;
                bestDistance = d;
                bestIndex = hit.first;
            }
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_PickByKdTree)->Arg(5000)->Arg(50000);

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

}  // namespace
}  // namespace sparvo

int main(int argc, char** argv) {
    return sparvo::bench::RunWithRatios(
        argc, argv,
        {{"pick per move, 5,000 sequins, the walk", "BM_PickByWalk/5000", "BM_PickByKdTree/5000"},
         {"pick per move, 5,000 sequins, the grid", "BM_PickByGrid/5000", "BM_PickByKdTree/5000"},
         {"pick per move, 50,000 sequins, the walk", "BM_PickByWalk/50000",
          "BM_PickByKdTree/50000"},
         {"pick per move, 50,000 sequins, the grid", "BM_PickByGrid/50000",
          "BM_PickByKdTree/50000"},
         {"order write and flush at the 1st sequin", "BM_OrderWriteAndFlush/1",
          "BM_RawUpsertOfTheOrder/1"},
         {"order write and flush at the 5,000th sequin", "BM_OrderWriteAndFlush/5000",
          "BM_RawUpsertOfTheOrder/5000"}});
}
