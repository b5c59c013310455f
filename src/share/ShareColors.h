#pragma once

#include "platform/engine/Color.h"
#include "presentation/Theme.h"

namespace sparvo {

// The share screen's colors in one theme: the ground behind the finished picture, the button
// bar and its buttons, and the strong buttons that go on (continue, reset view, share targets).
struct ShareColors {
    Color ground;      // the board camera's background
    Color bar;         // the button bar's backing and the share targets' panel
    Color button;      // a quiet button's face
    Color buttonText;  // its caption
    Color accent;      // a strong button's face
    Color accentText;  // its caption

    static const ShareColors& For(Theme theme);
};

}  // namespace sparvo
