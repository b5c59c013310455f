#include <gtest/gtest.h>

#include "board/CameraSequinDotDetect.h"
#include "board/SequinTemplate.h"
#include "board/painting/PaletteBar.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "support/HeadlessWorld.h"
#include "view/SequinGrid.h"

namespace sparvo::testing {
namespace {

// Random brushes of every size, half of them centred exactly between lattice points, each asked
// for both kinds as the camera asks. The answers must be the walk's: the hits in board order, the
// first of them, and the nearest (the first of the nearest ones). Every tenth brush also asks the
// walk itself, which must agree.
void ExpectPicksAsTheWalk(SequinGrid& grid, const std::vector<Ref<Sequin>>& board, int brushes) {
    std::vector<Sequin*> scratch, collected, walked;
    // Where each sequin lies, read once: a board's sequins never move.
    std::vector<Vector3> positions;
    for (const Ref<Sequin>& ref : board)
        positions.push_back(ref ? ref->transform().position() : Vector3{});
    for (int q = 0; q < brushes; ++q) {
        const Vector3 centre =
            q % 2 ? Vector3{Random::Range(-2.5f, 2.5f), Random::Range(-2.5f, 2.5f), 0}
                  : Vector3{static_cast<float>(Random::Range(-30, 30)) * 0.05f,
                            static_cast<float>(Random::Range(-30, 30)) * 0.05f, 0};
        const float half = Random::Range(0.01f, 0.6f);
        const Bounds brush{centre - Vector3{half, half, half}, centre + Vector3{half, half, half}};
        for (auto kind : {SequinPicker::Kind::Paintable, SequinPicker::Kind::Painted}) {
            walked.clear();
            Sequin* nearest = nullptr;
            float nearestDistance = 0;
            for (size_t i = 0; i < board.size(); ++i) {
                Sequin* s = board[i].Get();
                if (!s || !brush.Contains(positions[i]) || !SequinPicker::Matches(*s, kind))
                    continue;
                walked.push_back(s);
                const float d = Vector3::Distance(positions[i], centre);
                if (!nearest || d < nearestDistance) {
                    nearest = s;
                    nearestDistance = d;
                }
            }
            Sequin* first = walked.empty() ? nullptr : walked.front();
            if (q % 10 == 0) {
                ASSERT_EQ(nearest,
                          SequinPicker::NearestByWalk(board, brush, centre, kind, scratch));
                ASSERT_EQ(first, SequinPicker::FirstByWalk(board, brush, kind));
            }
            ASSERT_EQ(grid.Nearest(brush, centre, kind), nearest);
            ASSERT_EQ(grid.First(brush, kind), first);
            grid.Collect(brush, kind, collected);
            ASSERT_EQ(collected, walked);
        }
    }
}

// A world that builds boards as the painting screen does.
class Boards {
public:
    Boards() {
        GameObject& original = SequinTemplate::Build(w.world());
        GameObject& root = w->CreateObject("SequinMove");
        builder = &w.Spawn<CameraSequinDotDetect>("builder");
        builder->sequinTemplate = &original;
        builder->sequinMove = &root.transform();
    }

    std::vector<Ref<Sequin>> Make(const std::vector<SequinInfo>& records) {
        std::vector<Ref<Sequin>> board;
        for (Sequin* s : builder->MakeSvgDots(records, 0.1f, false)) board.emplace_back(s);
        return board;
    }

    HeadlessWorld w{7};
    CameraSequinDotDetect* builder = nullptr;
};

// The grid must pick exactly what the walk over the whole board picks, ties included: boards on a
// lattice (many equal distances) and scattered ones, brushes of every size, anywhere.
TEST(SequinGrid, PicksExactlyWhatTheWalkPicks) {
    Boards boards;
    for (const bool lattice : {true, false}) {
        SCOPED_TRACE(lattice ? "lattice" : "scattered");
        std::vector<SequinInfo> records;
        for (int i = 0; i < 900; ++i) {
            const Vector2 p = lattice
                                  ? Vector2{static_cast<float>(i % 30) * 0.1f - 1.5f,
                                            static_cast<float>(i / 30) * 0.1f - 1.5f}
                                  : Vector2{Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f)};
            records.push_back({p, Color::White(), 0});
        }
        std::vector<Ref<Sequin>> board = boards.Make(records);
        for (const Ref<Sequin>& s : board) {
            s->isColoring = Random::Range(0, 3) > 0;
            s->isPainted = Random::Range(0, 3) == 0;
        }
        SequinGrid grid;
        grid.Build(board);
        ASSERT_NO_FATAL_FAILURE(ExpectPicksAsTheWalk(grid, board, 3000));
        boards.builder->RemoveChildren();
        boards.w.Step();
    }
}

// The grid is built once per board and then follows it as the painting screen changes it: colors
// selected, sequins painted one at a time between picks (among them the first unpainted sequin of
// the selected color, which the grid watches), a color painted out, a color selected again, and
// sequins gone from the board.
TEST(SequinGrid, FollowsTheBoardAsItIsSelectedAndPainted) {
    Boards boards;
    HeadlessWorld& w = boards.w;
    const Color colors[] = {Color::White(), {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}};
    std::vector<SequinInfo> records;
    for (int i = 0; i < 900; ++i) {
        const int column = i % 30, row = i / 30;
        records.push_back(
            {{static_cast<float>(column) * 0.1f - 1.5f, static_cast<float>(row) * 0.1f - 1.5f},
             colors[(column / 8 + row / 8) % 4],
             0});
    }
    const std::vector<Ref<Sequin>> board = boards.Make(records);
    auto ofColor = [&](int color) {
        std::vector<Sequin*> sequins;
        for (const Ref<Sequin>& s : board)
            if (s && s->sequinColor == colors[color]) sequins.push_back(s.Get());
        return sequins;
    };
    auto select = [&](int color) { PaletteBar::NumberSequinsOf(colors[color], color + 1, board); };
    SequinGrid grid;
    grid.Build(board);
    ASSERT_NO_FATAL_FAILURE(ExpectPicksAsTheWalk(grid, board, 200));  // nothing selected yet

    select(1);
    ASSERT_NO_FATAL_FAILURE(ExpectPicksAsTheWalk(grid, board, 200));
    const std::vector<Sequin*> red = ofColor(1);
    for (size_t i = 0; i < 60; ++i) {
        // The first ones in board order, then others across the color.
        red[i < 30 ? i : (i * 37) % red.size()]->Paint();
        ASSERT_NO_FATAL_FAILURE(ExpectPicksAsTheWalk(grid, board, 10));
    }
    w.StepFor(1.5);  // the painted sequins land
    ASSERT_NO_FATAL_FAILURE(ExpectPicksAsTheWalk(grid, board, 200));

    select(2);
    ASSERT_NO_FATAL_FAILURE(ExpectPicksAsTheWalk(grid, board, 200));
    for (Sequin* s : ofColor(2)) s->PaintWithoutMoveAnim();
    ASSERT_NO_FATAL_FAILURE(
        ExpectPicksAsTheWalk(grid, board, 200));  // the selected color is painted out

    for (int color : {1, 2, 3}) {
        SCOPED_TRACE(color);
        select(color);
        ASSERT_NO_FATAL_FAILURE(ExpectPicksAsTheWalk(grid, board, 200));
    }
    const std::vector<Sequin*> green = ofColor(3);
    for (size_t i = 0; i < green.size(); i += 3) w->Destroy(green[i]->gameObject());
    w.Step();
    ASSERT_NO_FATAL_FAILURE(ExpectPicksAsTheWalk(grid, board, 400));
}

}  // namespace
}  // namespace sparvo::testing
