#pragma once

#include <string>

#include "catalog/screens/BaseUI.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"

namespace sparvo {

// The one-line message box of every screen, shown over whatever is in front.
class PromptUI : public BaseUI<PromptUI> {
public:
    Ref<Text> ptompt_Text;
    Ref<Animator> prompt_Ani;
    Ref<CanvasGroup> canvasGroup;  // catches taps while the box is up

    void ShowPrompt(const std::string& text);
    void OnClickOk();
    void RemapReferences(const CloneMap& map) override;

private:
    Routine HideAfter(float seconds);
};

}  // namespace sparvo
