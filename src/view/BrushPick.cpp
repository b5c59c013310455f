/*
 * Rebuilds the sequin grid only when the board's version changes, so picks between changes share
 * it.
 */
#include "view/BrushPick.h"

#include "board/painting/PaintableBoard.h"

namespace sparvo {

SequinGrid& BrushPick::Of(const PaintableBoard& screen) {
    if (boardVersion_ != screen.BoardVersion()) {
        grid_.Build(screen.BoardSequins());
        boardVersion_ = screen.BoardVersion();
    }
    return grid_;
}

}  // namespace sparvo
