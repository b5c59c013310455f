/*
 * Holds UTF-8 text and edits it once per frame while focused, with the EventSystem's selected
 * object deciding who has the keyboard. Update adds the typed text, applies Backspace and passes
 * the result to SetText, which enforces the limit, refreshes the display and tells listeners.
 * Losing the selection, pressing Enter and being disabled all end the edit through
 * DeactivateInputField.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace sparvo {

size_t InputField::CharacterCount(const std::string& utf8) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character, so only the others are counted, and a
    // two-byte é counts once.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

void InputField::SetText(const std::string& text) {
    std::string limited;
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len = 1;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        // Checked before a whole character is copied, so the limit never splits one.
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        limited.append(text, i, len);
        i += len;
        ++count;
    }
    // Compared after the limit is applied, so typing into a full field tells no one. Update relies
    // on this too, as it calls SetText even in frames without input.
    if (limited == text_) return;
    text_ = std::move(limited);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) t->text = text_;
    if (Graphic* p = placeholder.Get())
        p->enabled() == text_.empty() ? void() : p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    world().Service<EventSystem>().SetSelected(&gameObject());
}

void InputField::DeactivateInputField() {
    // Ending twice is harmless: onEndEdit fires once per edit, for whichever cause comes first.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    if (world().Service<EventSystem>().selected() != &gameObject()) {
        DeactivateInputField();
        return;
    }
    Input& input = world().Service<Input>();
    std::string next = text_ + input.textThisFrame();
    if (input.GetKeyDown(Key::Backspace) && !next.empty()) {
        // Steps back over continuation bytes to the first byte of the last character, so all of it
        // is erased.
        size_t cut = next.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(next[cut]) & 0xC0) == 0x80) --cut;
        next.erase(cut);
    }
    SetText(next);
    if (input.GetKeyDown(Key::Enter)) {
        world().Service<EventSystem>().SetSelected(nullptr);
        DeactivateInputField();
    }
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(textComponent);
    map.Remap(placeholder);
}

}  // namespace sparvo
