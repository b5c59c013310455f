#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace sparvo {

// One sequin of a picture: its centre on the board (plane z = 0), its target color, and a size
// that is 0 after reading (sizes come from the document-wide values).
struct SequinInfo {
    Vector2 pos;
    Color color;
    float size = 0;
};

}  // namespace sparvo
