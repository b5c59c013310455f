#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace sparvo {

// Shows the text of `key` in the player's language on a text element when it starts.
class MultiLanguage : public Behaviour<MultiLanguage> {
public:
    std::string key;
    Ref<Text> target;  // the element's own text when unset

    void Start() override;
    void RemapReferences(const CloneMap& map) override;

    // Gives `text` the text of `id` from its start on.
    static MultiLanguage& Show(Text& text, const std::string& id);
    // Gives the first text of `object` and its children (a button's label) the text of `id`.
    static void ShowIn(GameObject& object, const std::string& id);
};

}  // namespace sparvo
