#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/Theme.h"

namespace sparvo {

// Chooses the unpainted dot's sprite for the color theme.
class SequinDot : public Behaviour<SequinDot> {
public:
    Ref<SpriteRenderer> toChangeRenderer;
    SpritePtr black;
    SpritePtr white;
    SpritePtr curSprite;

    void Start() override;
    void ThemeJudge(int theme);
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace sparvo
