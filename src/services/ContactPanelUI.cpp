/*
 * Runs the contact form: counts the typed characters, keeps the send button unusable while the
 * field is empty, and passes an accepted message to TrackThinkEvent. Typing and clearing both lead
 * to OnChangeLimit, which refreshes counter and button together.
 */
#include "services/ContactPanelUI.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/host/Clock.h"
#include "services/CommonUtils.h"
#include "services/PanelStyle.h"
#include "services/ServiceTexts.h"
#include "services/TrackThinkEvent.h"

namespace sparvo {

void ContactPanelUI::Start() {
    if (InputField* field = messageField.Get()) {
        field->characterLimit = kLimit;
        // The subscription can outlive the panel, so the handler looks it up through the Ref and
        // does nothing once it is gone.
        Ref<ContactPanelUI> self(*this);
        field->onValueChanged.Subscribe([self](const std::string&) {
            if (ContactPanelUI* panel = self.Get()) panel->OnChangeLimit();
        });
    }
    // Shows "0/100" and disables send for an empty field before any typing.
    OnChangeLimit();
}

void ContactPanelUI::OnChangeLimit() {
    const InputField* field = messageField.Get();
    const size_t length = field ? InputField::CharacterCount(field->text()) : 0;
    if (Text* t = counter.Get()) t->text = std::to_string(length) + "/" + std::to_string(kLimit);
    if (Button* b = send.Get()) PanelStyle::SetUsable(*b, length > 0);
}

void ContactPanelUI::OnClickOver() {
    InputField* field = messageField.Get();
    if (!field || field->text().empty()) return;
    const int64_t now = Clock::Now().SecondsSince2000();
    const bool allowed = !lastSend_ || now - *lastSend_ >= kSecondsBetweenSends;
    if (allowed) {
        // The text is reported before SetText clears it.
        if (TrackThinkEvent* analytics = TrackThinkEvent::Instance())
            analytics->BaseTrackProductNameEvent(field->text());
        field->SetText("");
        CommonUtils::ShowToast(ServiceText(world(), "ID_CONTACT_THANKS"));
        gameObject().SetActive(false);
    } else {
        field->SetText("");
        CommonUtils::ShowToast(ServiceText(world(), "ID_CONTACT_ONCE_A_MINUTE"));
    }
    // Set on both branches, so a refused press also starts a new sixty seconds.
    lastSend_ = now;
    OnChangeLimit();
}

void ContactPanelUI::OnClickClose() {
    gameObject().SetActive(false);
    if (InputField* field = messageField.Get()) field->SetText("");
    OnChangeLimit();
}

void ContactPanelUI::RemapReferences(const CloneMap& map) {
    map.Remap(messageField);
    map.Remap(counter);
    map.Remap(send);
}

}  // namespace sparvo
