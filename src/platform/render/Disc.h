#pragma once

#include "platform/codec/Bitmap.h"

namespace sparvo {

// A white disc with a smooth rim on a clear square of `size` pixels; `rimShade` darkens it
// towards the rim (0 for a flat disc), which reads as a little depth.
Bitmap MakeDisc(int size, float rimShade = 0);

}  // namespace sparvo
