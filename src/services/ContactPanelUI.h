/*
 * Declares the contact form's limits, its references to the field, counter and button, and the
 * time its sending rule is measured from.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace sparvo {

// The settings screen's free-text contact form: one message a minute ("feedback_submit").
class ContactPanelUI : public Behaviour<ContactPanelUI> {
public:
    static constexpr int kLimit = 100;
    static constexpr int64_t kSecondsBetweenSends = 60;

    Ref<InputField> messageField;
    Ref<Text> counter;
    Ref<Button> send;

    void Start() override;
    void OnChangeLimit();
    void OnClickOver();
    void OnClickClose();

    void RemapReferences(const CloneMap& map) override;

private:
    // Seconds since 2000 at the last press with text; empty until then, which lets the first
    // message through.
    std::optional<int64_t> lastSend_;
};

}  // namespace sparvo
