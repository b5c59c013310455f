#pragma once

#include "platform/engine/Color.h"

namespace sparvo {

// One color that a picture's sequin effect plays on.
struct FHColor {
    Color FH_Color;
};

}  // namespace sparvo
