/*
 * Drives the feedback form from typing to sending. Each text change and each question tap leads to
 * `OnChangeLimit`, which redraws both counters and decides whether submit is usable. `OnClickOver`
 * then copies the texts, passes them on, empties the fields and destroys the form through
 * `OnClickClose`.
 */
#include "services/CommentGuideFeedBack.h"

#include "platform/codec/ColorText.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "services/CommonUtils.h"
#include "services/FeedbackPage.h"
#include "services/PageOpener.h"
#include "services/PanelStyle.h"
#include "services/ServiceTexts.h"
#include "services/TrackThinkEvent.h"

namespace sparvo {

namespace {

size_t Length(const Ref<InputField>& field) {
    const InputField* f = field.Get();
    return f ? InputField::CharacterCount(f->text()) : 0;
}

int Limit(const Ref<InputField>& field) {
    const InputField* f = field.Get();
    return f ? f->characterLimit : 0;
}

void ShowCount(const Ref<Text>& counter, const Ref<InputField>& field) {
    if (Text* t = counter.Get())
        t->text = std::to_string(Length(field)) + "/" + std::to_string(Limit(field));
}

// A limit of zero or less means no limit. A missing field has length 0 and limit 0 and so passes,
// which keeps a form without a contact field usable. With a limit of 200, 200 characters pass and
// 201 do not.
bool WithinLimit(const Ref<InputField>& field) {
    return Limit(field) <= 0 || Length(field) <= static_cast<size_t>(Limit(field));
}

}  // namespace

void CommentGuideFeedBack::Start() {
    // The subscriptions capture a `Ref`, so a text change that arrives after the form is destroyed
    // finds nothing to call.
    Ref<CommentGuideFeedBack> self(*this);
    for (Ref<InputField>* field : {&contentField, &contactField}) {
        if (InputField* f = field->Get())
            f->onValueChanged.Subscribe([self](const std::string&) {
                if (CommentGuideFeedBack* form = self.Get()) form->OnChangeLimit();
            });
    }
    // Selects the first question and, through `OnChangeLimit`, sets the counters and the submit
    // state before anything is typed.
    ClickButtonState(0);
}

void CommentGuideFeedBack::ClickButtonState(int state) {
    // The colour fields hold bare hex digits, so the "#" is added here; text that cannot be parsed
    // falls back to white.
    const Color normal = ColorText::ParseHtml("#" + colorNor).value_or(Color::White());
    const Color highlight = ColorText::ParseHtml("#" + colorHeight).value_or(Color::White());
    // A `state` that matches no button leaves them all in the normal colour but is still stored as
    // the question type.
    for (size_t i = 0; i < questionButtons.size(); ++i) {
        if (Image* image = questionButtons[i].Get())
            image->color = static_cast<int>(i) == state ? highlight : normal;
    }
    questionType_ = state;
    OnChangeLimit();
}

void CommentGuideFeedBack::OnChangeLimit() {
    ShowCount(contentCounter, contentField);
    ShowCount(contactCounter, contactField);
    if (Button* b = submit.Get())
        PanelStyle::SetUsable(
            *b, Length(contentField) > 0 && WithinLimit(contentField) && WithinLimit(contactField));
}

void CommentGuideFeedBack::OnClickOver() {
    InputField* content = contentField.Get();
    InputField* contact = contactField.Get();
    if (!content || Length(contentField) == 0) return;
    // Both texts are copied first because the fields are emptied below, after the copies have been
    // used.
    const std::string message = content->text();
    const std::string reachMe = contact ? contact->text() : std::string();
    if (TrackThinkEvent* analytics = TrackThinkEvent::Instance())
        analytics->Feedback_new(questionType_, message, !reachMe.empty());
    // Without a page address only this step is skipped; the player is still thanked and the form
    // still closes.
    if (!feedbackUrl.empty())
        world().Use<PageOpener>().OpenUrl(
            FeedbackPage::Address(feedbackUrl, questionType_, message, reachMe));
    content->SetText("");
    if (contact) contact->SetText("");
    CommonUtils::ShowToast(ServiceText(world(), "ID_FEEDBACK_THANKS"));
    OnClickClose();
}

void CommentGuideFeedBack::OnClickClose() {
    world().Destroy(gameObject());
}

void CommentGuideFeedBack::RemapReferences(const CloneMap& map) {
    for (Ref<Image>& button : questionButtons) map.Remap(button);
    map.Remap(contentField);
    map.Remap(contactField);
    map.Remap(contentCounter);
    map.Remap(contactCounter);
    map.Remap(submit);
}

}  // namespace sparvo
