#include "board/painting/SavingFailedNotice.h"

#include "catalog/screens/PromptUI.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "presentation/Texts.h"

namespace sparvo {

void SavingFailedNotice::Tell() {
    // A store that could not save from the start has been told of when the game started.
    if (told_ || !PlayerPrefs::Store().saving()) return;
    told_ = true;
    Log::Error("progress could not be saved");
    if (PromptUI* prompt = PromptUI::Instance())
        prompt->ShowPrompt(prompt->world().Use<Texts>().Localize("ID_SAVE_FAILED"));
}

}  // namespace sparvo
