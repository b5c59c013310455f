#pragma once

#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "presentation/ThemeFollower.h"

namespace sparvo {

// Swaps a template-type badge's purchase or reward sprite for the same sprite of a new theme. It
// acts only on a change: a badge made while the theme is white keeps its sprite until the next
// switch.
class ThemeChangeTemplateType : public Behaviour<ThemeChangeTemplateType, ThemeFollower> {
public:
    Ref<Image> toChange;
    SpritePtr iap_Black, iap_White, reward_Black, reward_White;

    void Awake() override {
        appliesAtFirst = false;
        listensFromStart = true;
        SeeShown();  // a switch before its start is caught up on its first frame
    }
    void OnThemeChange(Theme theme) override { ThemeChange(theme); }
    void ThemeChange(Theme theme);
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace sparvo
