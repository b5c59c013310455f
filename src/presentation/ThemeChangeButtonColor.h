#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "presentation/ThemeFollower.h"

namespace sparvo {

// Gives a button the black or the white face of the theme shown (its normal colour, a darker
// shade while pressed), when it starts and on its first frame after enabling.
class ThemeChangeButtonColor : public Behaviour<ThemeChangeButtonColor, ThemeFollower> {
public:
    Ref<Selectable> toChange;
    Color black, white;

    void Started() override { ApplyShown(); }
    void OnThemeChange(Theme theme) override;
    void RemapReferences(const CloneMap& map) override;

    // Puts the adapter on `button` and shows the face of the theme shown at once.
    static ThemeChangeButtonColor& Follow(Selectable& button, Color black, Color white);
};

}  // namespace sparvo
