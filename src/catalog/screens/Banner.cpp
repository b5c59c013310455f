/*
 * Picks the tablet or phone sprite at start from the display's size in inches.
 */
#include "catalog/screens/Banner.h"

#include <cmath>

#include "platform/engine/CloneMap.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"

namespace sparvo {

float Banner::DiagonalInches(int width, int height, float dpi) {
    if (dpi <= 0) return 0;
    const float w = static_cast<float>(width) / dpi, h = static_cast<float>(height) / dpi;
    return std::sqrt(w * w + h * h);
}

void Banner::SetBanner() {
    const Display& display = world().Service<Display>();
    if (Image* image = banner.Get()) {
        image->sprite =
            DiagonalInches(display.width, display.height, display.dpi) >= 6.5f ? pad : phone;
    }
}

void Banner::RemapReferences(const CloneMap& map) {
    map.Remap(banner);
}

}  // namespace sparvo
