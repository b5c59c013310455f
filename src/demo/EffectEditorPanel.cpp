/*
 * Builds a small panel on the painting screen with an effect dropdown and two buttons. The
 * controls keep no state of their own: they act on the GamingUI through a Ref that is looked up
 * again at each use, so a control that fires after the screen has gone changes nothing. A chosen
 * type goes straight into dropdownNumber, the color button works on the current color, and saving
 * loads the shipped document into editor_SVG before the screen writes its own.
 */
#include "demo/EffectEditorPanel.h"

#include "board/painting/GamingUI.h"
#include "board/painting/ToggleSequinSelect.h"
#include "catalog/screens/PromptUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/SceneUi.h"

namespace sparvo {

namespace {

using namespace scene_ui;

const Color kFace{0.25f, 0.3f, 0.4f, 0.95f};

void Tell(const std::string& text) {
    if (PromptUI* prompt = PromptUI::Instance()) prompt->ShowPrompt(text);
}

}  // namespace

void EffectEditorPanel::Build(World& world, GamingUI& screen,
                              const std::filesystem::path& resources) {
    GameObject& panel = world.CreateObject("EffectEditor", &screen.transform());
    panel.AddComponent<RectTransform>().Place({0, 1}, {0, 1}, {290, -330}, {520, 250});
    Ref<GamingUI> self(screen);

    GameObject& choice = world.CreateObject("EffectType", &panel.transform());
    choice.AddComponent<RectTransform>().Place({0.5f, 1}, {0.5f, 1}, {0, -40}, {500, 80});
    Image& face = choice.AddComponent<Image>();
    face.color = kFace;
    Dropdown& dropdown = choice.AddComponent<Dropdown>();
    // The position in this list is the number the listener stores: picking "HorseRaceLamp" sets
    // dropdownNumber to 2. Reordering the names changes what a choice means.
    dropdown.options = {"Normal", "FlashingArea", "HorseRaceLamp"};  // in value order
    dropdown.captionText =
        &Label(world, choice.transform(), "Normal", 40, {0.5f, 0.5f}, {0, 0}, {480, 80});
    dropdown.SetValueWithoutNotify(0);
    dropdown.onValueChanged.AddListener([self](int type) {
        if (GamingUI* s = self.Get()) s->dropdownNumber = type;
    });

    TextButton(world, panel.transform(), "加颜色 Add color", {0.5f, 1}, {-128, -150}, {244, 90},
               kFace, [self] {
                   GamingUI* s = self.Get();
                   // A screen that has gone, no current color, and no toggle for that color all
                   // end as null here and get the same prompt.
                   ToggleSequinSelect* t =
                       s && s->curColor ? s->GetToggleSequinSelectWithColor(*s->curColor) : nullptr;
                   if (!t) return Tell("先选一个颜色\nSelect a color first");
                   t->Editor_AddColorButton();
               });
    const std::filesystem::path shipped = resources;
    TextButton(
        world, panel.transform(), "保存 Save", {0.5f, 1}, {128, -150}, {244, 90}, kFace,
        [self, shipped] {
            GamingUI* s = self.Get();
            if (!s) return;
            // Read anew at each click, for the picture open at that moment. A document that cannot
            // be loaded makes editor_SVG empty, and the save is still tried.
            s->editor_SVG = Resources(shipped).LoadText("SVG/" + s->saveDataName).value_or("");
            if (s->Editor_SaveLoadData()) {
                Tell("已保存 Saved\n" + (s->dataFolder / (s->saveDataName + ".txt")).string());
            } else {
                Tell("保存失败 Not saved\n(see the log)");
            }
        });
}

}  // namespace sparvo
