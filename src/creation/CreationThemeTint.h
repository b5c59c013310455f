#pragma once

#include "creation/CreationColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sparvo {

class World;

// Puts the theme adapters on the creation screen's and the editor's elements: each takes the
// color of its role in the theme shown at once and follows every theme change from then on.
class CreationThemeTint {
public:
    using Role = Color CreationColors::*;

    static void Tint(Image& image, Role role);
    static void Tint(Text& text, Role role);
    // A button's face and the label of its first child.
    static void Tint(Button& button, Role face, Role label);
    // The colors of the theme `world` shows.
    static const CreationColors& Shown(World& world);
};

}  // namespace sparvo
