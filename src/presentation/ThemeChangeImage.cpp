/*
 * Picks an image's sprite by theme. ChangeTheme only asks the ThemeSource to switch; the sprite
 * itself changes in OnThemeChange.
 */
#include "presentation/ThemeChangeImage.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/World.h"
#include "presentation/ThemeSource.h"

namespace sparvo {

void ThemeChangeImage::OnThemeChange(Theme theme) {
    if (Image* image = toChange_Image.Get()) image->sprite = theme != Theme::Black ? white : black;
}

void ThemeChangeImage::ChangeTheme() {
    world().Use<ThemeSource>().SwitchTheme();
}

void ThemeChangeImage::RemapReferences(const CloneMap& map) {
    map.Remap(toChange_Image);
}

}  // namespace sparvo
