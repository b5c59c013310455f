#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "presentation/ThemeFollower.h"

namespace sparvo {

// Gives an image the black or the white colour of the theme shown, when it starts and on its
// first frame after enabling.
class ThemeChangeImageColorTwo : public Behaviour<ThemeChangeImageColorTwo, ThemeFollower> {
public:
    Ref<Image> toChange;
    Color black, white;

    void Started() override { ApplyShown(); }
    void OnThemeChange(Theme theme) override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace sparvo
