/*
 * Small builders for the menu's widgets: one creates a placed object, one puts a tinted image on
 * an object, and one creates a tinted text. Picture and Words both go through MenuThemeTint, so
 * what they build follows theme changes without further work by the caller.
 */
#include "menus/MenuWidgets.h"

#include "menus/MenuThemeTint.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneUi.h"
#include "presentation/MultiLanguage.h"

namespace sparvo::menu_widgets {

GameObject& Placed(World& world, const std::string& name, Transform& parent, Vector2 anchor,
                   Vector2 position, Vector2 size) {
    GameObject& object = world.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Place(anchor, anchor, position, size);
    return object;
}

Image& Picture(GameObject& object, SpritePtr sprite, Role role, bool sliced) {
    Image& image = object.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.type = sliced ? Image::Type::Sliced : Image::Type::Simple;
    MenuThemeTint::Tint(image, role);
    return image;
}

Text& Words(World& world, Transform& parent, const std::string& words, int size, Vector2 anchor,
            Vector2 position, Vector2 box, Role role) {
    // An id starts out as an empty label, so the raw "ID_" string is not what the label is created
    // with; MultiLanguage then supplies the words.
    const bool id = words.starts_with("ID_");
    Text& text = scene_ui::Label(world, parent, id ? "" : words, size, anchor, position, box);
    if (id) MultiLanguage::Show(text, words);
    MenuThemeTint::Tint(text, role);
    return text;
}

}  // namespace sparvo::menu_widgets
