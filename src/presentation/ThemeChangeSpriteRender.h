#pragma once

#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/ThemeFollower.h"

namespace sparvo {

// Gives a sprite renderer the black or the white sprite of the theme shown, from its start on;
// `curSprite` remembers the choice.
class ThemeChangeSpriteRender : public Behaviour<ThemeChangeSpriteRender, ThemeFollower> {
public:
    Ref<SpriteRenderer> toChangeRenderer;
    SpritePtr black, white;
    SpritePtr curSprite;  // `white` until the first application

    void Awake() override {
        curSprite = white;
        listensFromStart = true;
    }
    void Started() override { ApplyShown(); }
    void OnThemeChange(Theme theme) override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace sparvo
