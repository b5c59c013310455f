/*
 * Builds ready-made canvases, panels, labels and buttons out of world objects and their
 * components. Each builder creates an object, gives it a rectangle and then the components that
 * draw or react, and returns a reference so the caller can adjust it further. Apart from the
 * canvas, which is created without a parent, they hang the new object under the transform passed
 * in.
 */
#include "platform/ui/SceneUi.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sparvo::scene_ui {

GameObject& CanvasObject(World& world, const std::string& name, int order) {
    GameObject& object = world.CreateObject(name);
    object.AddComponent<RectTransform>();
    object.AddComponent<Canvas>().sortingOrder = order;
    return object;
}

GameObject& Panel(World& world, const std::string& name, Transform& parent, Color background) {
    GameObject& panel = world.CreateObject(name, &parent);
    panel.AddComponent<RectTransform>().Stretch();
    panel.AddComponent<Image>().color = background;
    panel.AddComponent<CanvasGroup>();
    return panel;
}

Text& Label(World& world, Transform& parent, const std::string& text, int size, Vector2 anchor,
            Vector2 position, Vector2 box) {
    GameObject& object = world.CreateObject("Text", &parent);
    // Using one anchor for both corners makes the box the exact size, whatever the parent's size.
    object.AddComponent<RectTransform>().Place(anchor, anchor, position, box);
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = Color::White();
    return label;
}

Button& TextButton(World& world, Transform& parent, const std::string& text, Vector2 anchor,
                   Vector2 position, Vector2 size, Color face, std::function<void()> onClick) {
    GameObject& object = world.CreateObject(text, &parent);
    object.AddComponent<RectTransform>().Place(anchor, anchor, position, size);
    Image& image = object.AddComponent<Image>();
    image.color = face;
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = &image;
    // The tint overwrites the image's colour, so the face colour has to be stored here too, or a
    // release would turn the button to the default white.
    button.normalColor = face;
    button.pressedColor = face * 0.8f;
    button.onClick.AddListener(std::move(onClick));
    // The label is a child filling the button's box, so long text wraps at the button's width.
    Label(world, object.transform(), text, 48, {0.5f, 0.5f}, {0, 0}, size);
    return button;
}

}  // namespace sparvo::scene_ui
