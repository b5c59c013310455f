/*
 * Keeps a chosen index into a list of texts and builds the open list as new objects under the
 * dropdown each time it is shown. Both public setters share one path that limits the index,
 * updates the caption and then tells listeners. A click on a row sets the value and closes the
 * list, which destroys the row objects. The reference to the list's root is what says whether it
 * is open.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sparvo {

void Dropdown::SetValue(int v) {
    Set(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::Set(int v, bool notify) {
    // An index outside the options moves to the nearest end: with three options, 7 becomes 2 and
    // -1 becomes 0. Empty options are handled apart because clamp needs an upper bound that is not
    // below the lower one.
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    const bool changed = v != value_;
    value_ = v;
    RefreshCaption();
    // Listeners run last, so they find the new value and caption in place.
    if (changed && notify) onValueChanged.Invoke(v);
}

void Dropdown::RefreshCaption() {
    if (Text* caption = captionText.Get()) {
        caption->text = value_ >= 0 && value_ < static_cast<int>(options.size())
                            ? options[static_cast<size_t>(value_)]
                            : "";
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    expanded() ? Hide() : Show();
}

void Dropdown::Show() {
    if (expanded() || options.empty()) return;
    World& w = world();
    GameObject& list = w.CreateObject("Dropdown List", &transform());
    list.AddComponent<RectTransform>().Place(
        {0, 0}, {1, 0}, {0, 0}, {0, optionHeight * static_cast<float>(options.size())}, {0.5f, 1});
    list.AddComponent<Image>().color = Color(0.96f, 0.96f, 0.96f, 1);
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject& row = w.CreateObject("Item " + std::to_string(i), &list.transform());
        row.AddComponent<RectTransform>().Place({0, 1}, {1, 1},
                                                {0, -optionHeight * static_cast<float>(i)},
                                                {0, optionHeight}, {0.5f, 1});
        Image& bg = row.AddComponent<Image>();
        bg.color = static_cast<int>(i) == value_ ? Color(0.85f, 0.9f, 1, 1) : Color(1, 1, 1, 0.01f);
        auto& button = row.AddComponent<Button>();
        button.targetGraphic = &bg;
        button.normalColor = bg.color;
        // Captured by copy, since the loop's own counter is gone by the time a row is clicked.
        const int index = static_cast<int>(i);
        button.onClick.AddListener([this, index] {
            SetValue(index);
            Hide();
        });
        GameObject& label = w.CreateObject("Item Label", &row.transform());
        label.AddComponent<RectTransform>().Stretch(24, 0, 24, 0);
        Text& text = label.AddComponent<Text>();
        text.text = options[i];
        text.alignment = Text::Anchor::MiddleLeft;
        text.color = Color::Black();
        text.fontSize = static_cast<int>(optionHeight * 0.45f);
    }
    list_ = &list;
}

void Dropdown::Hide() {
    if (GameObject* list = list_.Get()) world().Destroy(*list);
    // Makes expanded() false at once, so Show can build a new list straight away.
    list_ = nullptr;
}

std::vector<GameObject*> Dropdown::optionRows() const {
    std::vector<GameObject*> rows;
    if (GameObject* list = list_.Get()) {
        for (Transform* child : list->transform().children()) rows.push_back(&child->gameObject());
    }
    return rows;
}

void Dropdown::OnDisable() {
    Hide();
}

void Dropdown::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(captionText);
}

}  // namespace sparvo
