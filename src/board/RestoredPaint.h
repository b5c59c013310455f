#pragma once

#include <vector>

#include "board/Sequin.h"
#include "platform/engine/Ref.h"

namespace sparvo {

// Paints a board's saved progress at once: each sequin of the saved order that is still there, in
// that order, without the flight (Sequin::PaintWithoutMoveAnim).
//
// The order is the player's, scattered over the board: on a large board nearly every sequin it
// names has left the cache since the board was built. The walk asks for the sequins a few steps
// ahead, so that their memory arrives while earlier ones are painted.
class RestoredPaint {
public:
    static void PaintInOrder(const std::vector<Ref<Sequin>>& sequins,
                             const std::vector<int>& order);
};

}  // namespace sparvo
