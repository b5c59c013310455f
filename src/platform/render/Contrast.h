#pragma once

#include "platform/engine/Color.h"

namespace sparvo {

// WCAG 2 relative luminance of an sRGB color, 0 (black) to 1 (white); alpha is ignored.
float RelativeLuminance(Color color);
// WCAG 2 contrast ratio of two colors, 1 to 21.
float ContrastRatio(Color a, Color b);
// Black or white, whichever contrasts more with the background: never less than 4.58 : 1.
Color ContrastInk(Color background);

}  // namespace sparvo
