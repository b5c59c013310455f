#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Sprite.h"

namespace sparvo {

// A toggle picture that follows the player's first look: the stud's picture for MaoDingC, the
// heart's (when set) for HeartG.
class ToggleABtest : public Behaviour<ToggleABtest> {
public:
    SpritePtr spriteC;
    SpritePtr spriteG;

    void Start() override;
};

}  // namespace sparvo
