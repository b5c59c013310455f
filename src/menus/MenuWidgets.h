#pragma once

#include <string>

#include "menus/MenuColors.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sparvo::menu_widgets {

// A colour of the menu's palette, followed through theme switches.
using Role = Color MenuColors::*;

// An object with a rect of `size` at `position` from `anchor` of its parent.
GameObject& Placed(World& world, const std::string& name, Transform& parent, Vector2 anchor,
                   Vector2 position, Vector2 size);
// An image of `sprite` tinted in the theme's colour of `role`.
Image& Picture(GameObject& object, SpritePtr sprite, Role role, bool sliced = false);
// A text of the menu; `words` that are a text id ("ID_…") show its text in the player's language.
Text& Words(World& world, Transform& parent, const std::string& words, int size, Vector2 anchor,
            Vector2 position, Vector2 box, Role role = &MenuColors::text);

}  // namespace sparvo::menu_widgets
