#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace sparvo {

// The feedback form the rating guide opens: a question type, the message and an optional
// contact. Sending reports the message ("feedback_new"), hands the whole form to the feedback
// page in the browser (the contact goes there only, never to analytics), thanks the player and
// closes.
class CommentGuideFeedBack : public Behaviour<CommentGuideFeedBack> {
public:
    std::vector<Ref<Image>> questionButtons;
    std::string colorNor = "3A4157";
    std::string colorHeight = "E8596F";
    Ref<InputField> contentField;
    Ref<InputField> contactField;
    Ref<Text> contentCounter;
    Ref<Text> contactCounter;
    Ref<Button> submit;
    std::string feedbackUrl;  // the feedback page

    int questionType() const { return questionType_; }

    void Start() override;
    void ClickButtonState(int state);
    void OnChangeLimit();
    void OnClickOver();
    void OnClickClose();

    void RemapReferences(const CloneMap& map) override;

private:
    int questionType_ = 0;
};

}  // namespace sparvo
