/*
 * Shows a message with its animation and takes it away once the closing animation has run.
 */
#include "catalog/screens/PromptUI.h"

#include "platform/engine/CloneMap.h"

namespace sparvo {

void PromptUI::ShowPrompt(const std::string& text) {
    if (Text* t = ptompt_Text.Get()) t->text = text;
    if (CanvasGroup* g = canvasGroup.Get()) g->blocksRaycasts = true;
    Show();
    if (Animator* a = prompt_Ani.Get()) a->SetTrigger("Show");
}

void PromptUI::OnClickOk() {
    if (Animator* a = prompt_Ani.Get()) a->SetTrigger("Hide");
    // The wait lasts as long as the "SettingHide" clip; hiding at once would set alpha to 0 and
    // cut the animation off.
    StartRoutine(HideAfter(Animator::SumOfClipLengths(prompt_Ani.Get(), {"SettingHide"})));
}

Routine PromptUI::HideAfter(float seconds) {
    co_await WaitSeconds(seconds);
    Hide();
    if (CanvasGroup* g = canvasGroup.Get()) g->blocksRaycasts = false;
}

void PromptUI::RemapReferences(const CloneMap& map) {
    map.Remap(ptompt_Text);
    map.Remap(prompt_Ani);
    map.Remap(canvasGroup);
    // The cached group is remapped too, so a clone does not go on switching its original's group.
    map.Remap(mCanvasGroup);
}

}  // namespace sparvo
