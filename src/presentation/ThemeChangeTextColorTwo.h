#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "presentation/ThemeFollower.h"

namespace sparvo {

// Gives a text the black or the white colour of the theme shown, from its first late frame after
// enabling on.
class ThemeChangeTextColorTwo : public Behaviour<ThemeChangeTextColorTwo, ThemeFollower> {
public:
    Ref<Text> toChange_Text;
    Color black, white;

    void OnThemeChange(Theme theme) override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace sparvo
