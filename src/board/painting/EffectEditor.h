#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"

namespace sparvo {

// The effect editor, a tool for authors: collects the colors of a sequin effect, then writes the
// open picture's document with the effect added, as <data folder>/<picName>.txt. It works on the
// screen's list of collected colors.
class EffectEditor {
public:
    // Color text (RRGGBBAA) → RRGGBB, in the order collected.
    using CollectedColors = std::vector<std::pair<std::string, std::string>>;
    // What is written: the effect type (0 none, 1 flashing area, 2 horse-race lamp; others are
    // clamped), and for the lamp the painting order it runs in.
    struct Effect {
        int type = 0;
        std::string_view lampOrder;
    };

    explicit EffectEditor(CollectedColors& colors);

    // Collects a color once.
    void AddColor(Color color);
    // The document with the effect and the collected colors added; nothing when it is not a
    // picture document or has one of the added keys already.
    std::optional<std::string> WithEffect(const std::string& document, const Effect& effect) const;
    bool Save(const std::string& document, const Effect& effect, const std::string& picName,
              const std::filesystem::path& dataFolder) const;

private:
    CollectedColors& colors_;
};

}  // namespace sparvo
