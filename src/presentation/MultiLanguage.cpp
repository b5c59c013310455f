/*
 * Puts localized texts on text elements, either when the component starts or at once through Show.
 * Both ways ask the world's Texts service.
 */
#include "presentation/MultiLanguage.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "presentation/Texts.h"

namespace sparvo {

void MultiLanguage::Start() {
    Text* text = target.Get();
    // With neither a target nor a Text on the same object, nothing is shown.
    if (!text) text = gameObject().GetComponent<Text>();
    if (text) text->text = world().Use<Texts>().Localize(key);
}

void MultiLanguage::RemapReferences(const CloneMap& map) {
    map.Remap(target);
}

MultiLanguage& MultiLanguage::Show(Text& text, const std::string& id) {
    MultiLanguage& language = text.gameObject().AddComponent<MultiLanguage>();
    language.key = id;
    language.target = &text;
    // Fills the text without waiting for Start, which later looks up the same key again.
    text.text = text.world().Use<Texts>().Localize(id);
    return language;
}

void MultiLanguage::ShowIn(GameObject& object, const std::string& id) {
    if (Text* text = object.GetComponentInChildren<Text>(true)) Show(*text, id);
}

}  // namespace sparvo
