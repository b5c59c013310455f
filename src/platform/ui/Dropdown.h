#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace sparvo {

// A choice among texts: a click opens the list of options below it, a click on an option picks
// it and closes the list.
class Dropdown : public Behaviour<Dropdown, Selectable>, public IPointerClickHandler {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    float optionHeight = 80;
    Event<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    bool expanded() const { return list_.IsAssigned() && list_; }
    void Show();
    void Hide();
    // The option rows while the list is open (for tests and keyboard use).
    std::vector<GameObject*> optionRows() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Set(int value, bool notify);
    void RefreshCaption();
    int value_ = 0;
    Ref<GameObject> list_;
};

}  // namespace sparvo
