#pragma once

#include <functional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace sparvo {

class Button;
class GameObject;
class InputField;
class Text;
class Transform;
class World;

// The colours and small builders of the services' panels, in the player's theme (dark by
// default, light in the white theme).
struct PanelStyle {
    Color dim;     // over the screen behind
    Color box;     // the panel's card
    Color text;    // titles and body text
    Color quiet;   // secondary text, secondary buttons
    Color accent;  // the main button
    Color link;    // text that opens a page or tells of a fault, on the card
    Color field;   // text fields
    Color fieldText;
    Color onAccent;

    static PanelStyle For(World& world);
    // Switches a button on or off, and shows which.
    static void SetUsable(Button& button, bool usable);

    // A centred card of this size.
    GameObject& Card(World& world, Transform& parent, const std::string& name, Vector2 size) const;
    Text& Body(World& world, Transform& parent, const std::string& text, int size, Vector2 position,
               Vector2 box) const;
    Button& MainButton(World& world, Transform& parent, const std::string& text, Vector2 position,
                       Vector2 size, std::function<void()> onClick) const;
    Button& QuietButton(World& world, Transform& parent, const std::string& text, Vector2 position,
                        Vector2 size, std::function<void()> onClick) const;
    InputField& Field(World& world, Transform& parent, const std::string& placeholder,
                      Vector2 position, Vector2 size, int limit) const;
};

}  // namespace sparvo
