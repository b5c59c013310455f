// The painting screen's side of the effect editor, a tool for authors.
#include "board/painting/EffectEditor.h"
#include "board/painting/GamingUI.h"
#include "platform/storage/PlayerPrefs.h"

namespace sparvo {

void GamingUI::Editor_AddColor(Color color) {
    Editor().AddColor(color);
}

bool GamingUI::Editor_SaveLoadData() {
    const std::string lampOrder = PlayerPrefs::GetString(saveDataName);
    return Editor().Save(editor_SVG, {.type = dropdownNumber, .lampOrder = lampOrder}, saveDataName,
                         dataFolder);
}

EffectEditor GamingUI::Editor() {
    return EffectEditor(editor_AddColor);
}

}  // namespace sparvo
