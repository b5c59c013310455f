/*
 * Derives a button's normal and pressed colors from one face color per theme. Follow attaches and
 * fills such an adapter at run time.
 */
#include "presentation/ThemeChangeButtonColor.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

namespace sparvo {

void ThemeChangeButtonColor::OnThemeChange(Theme theme) {
    Selectable* button = toChange.Get();
    if (!button) return;
    const Color face = theme == Theme::White ? white : black;
    button->normalColor = face;
    // Darkens the color but keeps the alpha: a red of 0.5 becomes 0.4.
    button->pressedColor = Color(face.r * 0.8f, face.g * 0.8f, face.b * 0.8f, face.a);
    Graphic* graphic = button->targetGraphic.Get();
    // A pressed or non-interactable button keeps the color it shows now; just its stored colors
    // change.
    if (graphic && button->IsInteractable() && !button->pressed())
        graphic->color = button->normalColor;
}

void ThemeChangeButtonColor::RemapReferences(const CloneMap& map) {
    map.Remap(toChange);
}

ThemeChangeButtonColor& ThemeChangeButtonColor::Follow(Selectable& button, Color black,
                                                       Color white) {
    auto& adapter = button.gameObject().AddComponent<ThemeChangeButtonColor>();
    adapter.toChange = &button;
    adapter.black = black;
    adapter.white = white;
    // Needs the target and both colors set above.
    adapter.OnThemeChange(Shown(button.world()));
    return adapter;
}

}  // namespace sparvo
