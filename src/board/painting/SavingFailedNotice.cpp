#include "board/painting/SavingFailedNotice.h"

#include "catalog/screens/PromptUI.h"
#include "platform/engine/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace sparvo {

void SavingFailedNotice::Tell() {
    // A store that could not save from the start has been told of when the game started.
    if (told_ || !PlayerPrefs::Store().saving()) return;
    told_ = true;
    Log::Error("progress could not be saved");
    if (PromptUI* prompt = PromptUI::Instance())
        prompt->ShowPrompt("保存失败，请检查存储空间\nSaving failed: check the free space");
}

}  // namespace sparvo
