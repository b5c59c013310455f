#pragma once

#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "presentation/ThemeFollower.h"

namespace sparvo {

// Gives an image the black or the white sprite of the theme shown, from its first late frame
// after enabling on.
class ThemeChangeImage : public Behaviour<ThemeChangeImage, ThemeFollower> {
public:
    Ref<Image> toChange_Image;
    SpritePtr black, white;

    void OnThemeChange(Theme theme) override;
    // Switches the theme (the image's button).
    void ChangeTheme();
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace sparvo
