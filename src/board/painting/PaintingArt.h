#pragma once

#include "platform/render/Sprite.h"

namespace sparvo {

// The painting screen's pictures, drawn by code the first time they are asked for: the palette's
// swatches, ring, finished mark and edge fades, the hint hand, the button icons, the chest and the
// bars.
class PaintingArt {
public:
    static SpritePtr SwatchSelected();    // 160 px
    static SpritePtr SwatchUnselected();  // 136 px
    static SpritePtr SelectionRing();     // 180 px
    static SpritePtr FinishedMark();      // 72 px
    static SpritePtr Hand();              // 120 px, the finger tip at the top
    static SpritePtr BackArrow();
    static SpritePtr Magnifier();
    static SpritePtr MagicWand();
    static SpritePtr Chest();
    static SpritePtr Disc();
    // A rounded rectangle with borders for slicing.
    static SpritePtr RoundedPanel();
    // The palette's edges: opaque at the edge, fading out towards the middle.
    static SpritePtr LeftEdgeFade();
    static SpritePtr RightEdgeFade();
};

}  // namespace sparvo
