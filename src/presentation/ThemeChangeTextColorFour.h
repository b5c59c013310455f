#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "presentation/ThemeFollower.h"

namespace sparvo {

// Swaps a text's highlight or normal colour (compared exactly) for the same colour of the theme
// shown; any other colour stays.
class ThemeChangeTextColorFour : public Behaviour<ThemeChangeTextColorFour, ThemeFollower> {
public:
    Ref<Text> toChange_text;
    Color heigth_Black, heigth_White, normal_Black, normal_White;

    void Started() override { ApplyShown(); }
    void OnThemeChange(Theme theme) override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace sparvo
