/*
 * Picks a set of colours for the current theme and builds panel parts that wear them. For comes
 * first and returns a plain value; the builders read their colours from it and create their
 * objects under the given parent, placed relative to its centre. The style keeps no hold on what
 * it builds, so parts already made do not follow a later change of theme: a panel has to be built
 * again from a new style. SetUsable needs no style, as it works from the colours stored in the
 * button.
 */
#include "services/PanelStyle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneUi.h"
#include "platform/ui/Text.h"
#include "presentation/ThemeSource.h"

namespace sparvo {

PanelStyle PanelStyle::For(World& world) {
    // Any theme other than White gets the dark set below. The accent and the text on it are the
    // same in both sets.
    const bool white = world.Use<ThemeSource>().CurrentTheme() == Theme::White;
    if (white) {
        return {.dim = Color(0.1f, 0.1f, 0.12f, 0.55f),
                .box = Color(0.98f, 0.97f, 0.96f, 1),
                .text = Color(0.15f, 0.16f, 0.2f, 1),
                .quiet = Color(0.82f, 0.83f, 0.87f, 1),
                .accent = Color(0.8f, 0.2f, 0.33f, 1),
                .link = Color(0.78f, 0.16f, 0.3f, 1),
                .field = Color(0.92f, 0.92f, 0.94f, 1),
                .fieldText = Color(0.15f, 0.16f, 0.2f, 1),
                .onAccent = Color::White()};
    }
    return {.dim = Color(0, 0, 0, 0.65f),
            .box = Color(0.16f, 0.18f, 0.24f, 1),
            .text = Color::White(),
            .quiet = Color(0.27f, 0.31f, 0.41f, 1),
            .accent = Color(0.8f, 0.2f, 0.33f, 1),
            .link = Color(1, 0.62f, 0.7f, 1),
            .field = Color(0.1f, 0.11f, 0.15f, 1),
            .fieldText = Color::White(),
            .onAccent = Color::White()};
}

// The face is recoloured here along with the flag, so changing interactable alone would leave the
// old look. A button without a target graphic is still switched, just not recoloured.
void PanelStyle::SetUsable(Button& button, bool usable) {
    button.interactable = usable;
    if (Graphic* face = button.targetGraphic.Get())
        face->color = usable ? button.normalColor : button.disabledColor;
}

GameObject& PanelStyle::Card(World& world, Transform& parent, const std::string& name,
                             Vector2 size) const {
    GameObject& card = world.CreateObject(name, &parent);
    card.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    card.AddComponent<Image>().color = box;
    return card;
}

Text& PanelStyle::Body(World& world, Transform& parent, const std::string& words, int size,
                       Vector2 position, Vector2 area) const {
    Text& label = scene_ui::Label(world, parent, words, size, {0.5f, 0.5f}, position, area);
    label.color = this->text;
    return label;
}

Button& PanelStyle::MainButton(World& world, Transform& parent, const std::string& words,
                               Vector2 position, Vector2 size,
                               std::function<void()> onClick) const {
    Button& button = scene_ui::TextButton(world, parent, words, {0.5f, 0.5f}, position, size,
                                          accent, std::move(onClick));
    // SetUsable shows this colour when the button is off: the accent at 35% opacity, so it fades
    // but keeps its hue.
    button.disabledColor = Color(accent.r, accent.g, accent.b, 0.35f);
    // The caption is a child made by TextButton, which is given only the face colour, so the
    // caption's colour is set afterwards.
    if (Text* label = button.gameObject().GetComponentInChildren<Text>(true))
        label->color = onAccent;
    return button;
}

Button& PanelStyle::QuietButton(World& world, Transform& parent, const std::string& words,
                                Vector2 position, Vector2 size,
                                std::function<void()> onClick) const {
    // The disabled colour stays as TextButton leaves it, unlike the main button's.
    Button& button = scene_ui::TextButton(world, parent, words, {0.5f, 0.5f}, position, size, quiet,
                                          std::move(onClick));
    if (Text* label = button.gameObject().GetComponentInChildren<Text>(true)) label->color = text;
    return button;
}

// Builds a box with two labels on top of each other, one for the typed text and one for the hint,
// and hands both to the InputField.
InputField& PanelStyle::Field(World& world, Transform& parent, const std::string& hint,
                              Vector2 position, Vector2 size, int limit) const {
    GameObject& object = world.CreateObject("Field", &parent);
    object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    object.AddComponent<Image>().color = field;
    InputField& input = object.AddComponent<InputField>();
    input.characterLimit = limit;
    // Both labels are centred and 60 narrower than the box, which leaves a margin of 30 on each
    // side: a field 600 wide has 540 for text. The same area and alignment put the hint exactly
    // where typing begins.
    const Vector2 inner{size.x - 60, size.y};
    Text& shown = scene_ui::Label(world, object.transform(), "", 44, {0.5f, 0.5f}, {0, 0}, inner);
    shown.color = fieldText;
    shown.alignment = Text::Anchor::MiddleLeft;
    Text& placeholder =
        scene_ui::Label(world, object.transform(), hint, 44, {0.5f, 0.5f}, {0, 0}, inner);
    // The hint takes the field's text colour at 45% opacity, so it stays readable in either theme
    // yet differs from typed text.
    placeholder.color = Color(fieldText.r, fieldText.g, fieldText.b, 0.45f);
    placeholder.alignment = Text::Anchor::MiddleLeft;
    // The labels are children of the field's own object, so these pointers refer to parts of the
    // same small tree.
    input.textComponent = &shown;
    input.placeholder = &placeholder;
    return input;
}

}  // namespace sparvo
