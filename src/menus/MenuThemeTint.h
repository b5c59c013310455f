#pragma once

#include "menus/MenuColors.h"
#include "platform/ui/Graphic.h"

namespace sparvo {

// Gives one element of the menu the color of its role in the theme shown, and follows the
// resource manager's theme changes while it is enabled.
class MenuThemeTint : public Behaviour<MenuThemeTint> {
public:
    Ref<Graphic> target;
    Color MenuColors::*role = &MenuColors::text;

    void OnEnable() override;
    void OnDisable() override;
    void Apply(Theme theme);
    void RemapReferences(const CloneMap& map) override;

    // The theme the resource manager shows, Black without one.
    static Theme Shown();
    // Tints `graphic` with `role` from now on.
    static MenuThemeTint& Tint(Graphic& graphic, Color MenuColors::*role);

private:
    int listener_ = -1;
};

}  // namespace sparvo
