#pragma once

#include <string>

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace sparvo {

// A line of typed text: a click starts editing (the keyboard's text goes in, Backspace takes the
// last character out), Enter or a click elsewhere ends it. The placeholder shows while it is empty.
class InputField : public Behaviour<InputField, Selectable>, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // characters (not bytes); 0 for none
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

    static size_t CharacterCount(const std::string& utf8);

private:
    void Refresh();
    std::string text_;
    bool focused_ = false;
};

}  // namespace sparvo
