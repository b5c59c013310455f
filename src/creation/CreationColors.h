#pragma once

#include "platform/engine/Color.h"
#include "presentation/Theme.h"

namespace sparvo {

// The colors of the creation screen and the sequin file editor in one theme.
struct CreationColors {
    Color board;       // behind the picture
    Color bar;         // the top and bottom bars
    Color text;        // a text on a bar or a dialog
    Color quiet;       // a quiet button
    Color quietText;   // its label
    Color accent;      // the button that goes on (done, save)
    Color accentText;  // its label
    Color popUp;       // a dialog's box
    Color dim;         // the veil behind a dialog
    Color shareBack;   // behind the finished picture
    Color track;       // a slider's track
    Color mark;        // the selected palette color's mark, the swatch's frame

    static const CreationColors& For(Theme theme);
};

}  // namespace sparvo
