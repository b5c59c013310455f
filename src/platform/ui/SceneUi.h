#pragma once

#include <functional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace sparvo {

class Button;
class GameObject;
class Text;
class Transform;
class World;

// Small builders for the scenes' UI, as a scene file would lay it out.
namespace scene_ui {

GameObject& CanvasObject(World& world, const std::string& name, int order = 0);
// A full-screen panel with its own canvas group.
GameObject& Panel(World& world, const std::string& name, Transform& parent, Color background);
Text& Label(World& world, Transform& parent, const std::string& text, int size, Vector2 anchor,
            Vector2 position, Vector2 box);
Button& TextButton(World& world, Transform& parent, const std::string& text, Vector2 anchor,
                   Vector2 position, Vector2 size, Color face, std::function<void()> onClick);

}  // namespace scene_ui
}  // namespace sparvo
