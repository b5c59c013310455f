#pragma once

#include "view/SequinGrid.h"

namespace sparvo {

class PaintableBoard;

// The painting screen's board filed for the brush: filed again whenever the screen builds or
// clears its board, so that every pick sees the board that is there now.
class BrushPick {
public:
    SequinGrid& Of(const PaintableBoard& screen);

private:
    SequinGrid grid_;
    int boardVersion_ = -1;
};

}  // namespace sparvo
