#include <gtest/gtest.h>

#include "board/CameraSequinDotDetect.h"
#include "board/SequinTemplate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "support/HeadlessWorld.h"
#include "view/SequinGrid.h"

namespace sparvo::testing {
namespace {

// The grid must pick exactly what the walk over the whole board picks, ties included: boards on a
// lattice (many equal distances) and scattered ones, brushes of every size, anywhere.
TEST(SequinGrid, PicksExactlyWhatTheWalkPicks) {
    HeadlessWorld w(7);
    GameObject& original = SequinTemplate::Build(w.world());
    GameObject& root = w->CreateObject("SequinMove");
    auto& builder = w.Spawn<CameraSequinDotDetect>("builder");
    builder.sequinTemplate = &original;
    builder.sequinMove = &root.transform();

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
        std::vector<Ref<Sequin>> board;
        for (Sequin* s : builder.MakeSvgDots(records, 0.1f, false)) {
            s->isColoring = Random::Range(0, 3) > 0;
            s->isPainted = Random::Range(0, 3) == 0;
            board.emplace_back(s);
        }
        SequinGrid grid;
        grid.Build(board);
        std::vector<Sequin*> scratch, collected;
        for (int q = 0; q < 3000; ++q) {
            // Half of the brushes sit exactly between lattice points.
            const Vector3 centre =
                q % 2 ? Vector3{Random::Range(-2.5f, 2.5f), Random::Range(-2.5f, 2.5f), 0}
                      : Vector3{static_cast<float>(Random::Range(-30, 30)) * 0.05f,
                                static_cast<float>(Random::Range(-30, 30)) * 0.05f, 0};
            const float half = Random::Range(0.01f, 0.6f);
            const Bounds brush{centre - Vector3{half, half, half},
                               centre + Vector3{half, half, half}};
            for (auto kind : {SequinPicker::Kind::Paintable, SequinPicker::Kind::Painted}) {
                ASSERT_EQ(grid.Nearest(brush, centre, kind),
                          SequinPicker::NearestByWalk(board, brush, centre, kind, scratch));
                ASSERT_EQ(grid.First(brush, kind), SequinPicker::FirstByWalk(board, brush, kind));
                grid.Collect(brush, kind, collected);
                std::vector<Sequin*> walked;
                for (const Ref<Sequin>& s : board)
                    if (SequinPicker::Matches(*s, kind) &&
                        brush.Contains(s->transform().position()))
                        walked.push_back(s.Get());
                ASSERT_EQ(collected, walked);
            }
        }
        builder.RemoveChildren();
        w.Step();
    }
}

}  // namespace
}  // namespace sparvo::testing
