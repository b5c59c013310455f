#pragma once

#include <vector>

#include "board/Sequin.h"
#include "platform/engine/Ref.h"

namespace sparvo {

class CanvasGroup;

// The board that the camera's strokes and taps paint: the painting screen's open picture.
class PaintableBoard {
public:
    virtual ~PaintableBoard() = default;

    virtual const std::vector<Ref<Sequin>>& BoardSequins() const = 0;
    // Counts the boards built and cleared, so that an index of the sequins knows when to rebuild.
    virtual int BoardVersion() const = 0;
    virtual void PaintSequin(Sequin& sequin) = 0;
    // Whether the board's screen is showing; strokes pause while it is hidden.
    virtual bool BoardShown() const = 0;
};

}  // namespace sparvo
