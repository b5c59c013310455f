#pragma once

#include <vector>

#include "board/Sequin.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Bounds.h"

namespace sparvo {

// Which sequins of a board lie under the brush: a sequin is under it when its world position is
// inside the brush's world bounds. The nearest is the one closest to the brush centre in 3D;
// among equally near ones, the first in board order.
class SequinPicker {
public:
    enum class Kind {
        Paintable,  // of the selected color and not painted yet
        Painted,
    };
    static bool Matches(const Sequin& sequin, Kind kind) {
        return kind == Kind::Paintable ? sequin.isColoring && !sequin.isPainted : sequin.isPainted;
    }
    static float DistanceTo(const Sequin& sequin, Vector3 centre);

    // Every sequin of the board tested in turn, the hits sorted stably by distance.
    static Sequin* NearestByWalk(const std::vector<Ref<Sequin>>& board, const Bounds& brush,
                                 Vector3 centre, Kind kind, std::vector<Sequin*>& hits);
    // The first hit in board order.
    static Sequin* FirstByWalk(const std::vector<Ref<Sequin>>& board, const Bounds& brush,
                               Kind kind);
};

}  // namespace sparvo
