#pragma once

#include <vector>

#include "board/Sequin.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"

namespace sparvo {

// The sequin file editor's board as the board camera's taps see it: its sequins, and the color a
// tap picks.
class EditorBoard {
public:
    virtual ~EditorBoard() = default;

    virtual const std::vector<Ref<Sequin>>* EditorSequins() const { return nullptr; }
    virtual void SelectSequinColor(Color /*color*/) {}
};

}  // namespace sparvo
