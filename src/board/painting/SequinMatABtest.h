#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace sparvo {

// A decoration drawn in the player's first look: its sprite renderer takes the material and the
// sprite of that look from its arrays; a UI image takes the sprite.
class SequinMatABtest : public Behaviour<SequinMatABtest> {
public:
    std::vector<MaterialPtr> sequinMatArr;
    std::vector<SpritePtr> spriteArr;

    void Start() override;
};

}  // namespace sparvo
