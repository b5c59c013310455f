#pragma once

#include "platform/render/Sprite.h"

namespace sparvo {

// The look switcher's pictures, drawn by code the first time they are asked for.
class LooksArt {
public:
    static SpritePtr AdvertBadge();  // 64 px: a play sign on a gold disc
    static SpritePtr NewDot();       // 40 px: the look button's "new" mark
    static SpritePtr TapRing();      // 128 px: the ring a tapping finger leaves
    static SpritePtr LookFrame();    // 160 px: the chosen look's frame
    static SpritePtr Cell();         // 140 px: the faint tile under a look, sliced
    // The look button's face for a first look that is no round sequin.
    static SpritePtr StudFace();   // 160 px: a rounded diamond
    static SpritePtr HeartFace();  // 160 px: a heart
    static SpritePtr Shine();      // 64 px: a soft white highlight
};

}  // namespace sparvo
