#pragma once

#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "presentation/ThemeFollower.h"

namespace sparvo {

// Swaps an image's highlight or normal sprite for the same sprite of the theme shown; a sprite of
// neither pair stays.
class ThemeChangeImageFour : public Behaviour<ThemeChangeImageFour, ThemeFollower> {
public:
    Ref<Image> toChange;
    SpritePtr heigth_Black, heigth_White, normal_Black, normal_White;

    void Started() override { ApplyShown(); }
    void OnThemeChange(Theme theme) override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace sparvo
