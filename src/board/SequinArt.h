#pragma once

#include <string_view>

#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace sparvo {

// The board's pictures, drawn by code the first time they are asked for: the dots of both
// themes, the selected-color dot, the star glint, the burst particle, and the 22 sequin looks.
// A look n is the sprite "SequinMats/AO" + n (its shape, shaded in greys so that the tint gives
// its color) and the material "SequinMats/mat" + n (which adds the white highlight on top).
class SequinArt {
public:
    static constexpr int kLooks = 22;
    static constexpr int kPixels = 96;  // looks are drawn this many pixels across

    // Null for a name that is no picture of the board.
    static SpritePtr LoadSprite(std::string_view name);
    static MaterialPtr LoadMaterial(std::string_view name);

    static SpritePtr DotBlack();
    static SpritePtr DotWhite();
    static SpritePtr ColorDot();
    static SpritePtr Star();
    static SpritePtr Burst();
    static MaterialPtr DotPlainMaterial();
    static MaterialPtr DotNumberMaterial();
    static const char* LookName(int look);
};

}  // namespace sparvo
