/*
 * Adds a sequin effect to a picture's JSON document and writes the result to disk. AddColor fills
 * a list that belongs to the caller and is held here by reference, so that list must outlive the
 * editor. WithEffect turns the document's text into new text without touching any file, and gives
 * nothing when it has to refuse. Save runs WithEffect first and writes only when both it and the
 * check of the picture's name succeed.
 */
#include "board/painting/EffectEditor.h"

#include <algorithm>

#include "catalog/ItemData.h"
#include "platform/codec/ColorText.h"
#include "platform/codec/Json.h"
#include "platform/engine/Log.h"
#include "platform/storage/Files.h"

namespace sparvo {

namespace {

constexpr int kFlashingArea = 1;
constexpr int kHorseRaceLamp = 2;

// Lists just the keys that this type will write, so the check for existing keys looks at no
// others: for type 1 a "TypeHorseRaceLamp" already in the document is no obstacle.
std::vector<std::string> AddedKeys(int type) {
    std::vector<std::string> keys{"SequinEffectsType", "TypeFH_Color"};
    if (type == kFlashingArea) keys.push_back("TypeFlashingArea");
    if (type == kHorseRaceLamp) keys.push_back("TypeHorseRaceLamp");
    return keys;
}

bool HasAny(const OrderedJson& document, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        if (document.contains(key)) {
            Log::Error("editor_SVG has \"", key, "\" already; nothing is written");
            return true;
        }
    }
    return false;
}

}  // namespace

EffectEditor::EffectEditor(CollectedColors& colors) : colors_(colors) {}

// Duplicates are judged with alpha included, while the stored value drops it. FF000080 and
// FF0000FF are therefore two entries, both with the value FF0000.
void EffectEditor::AddColor(Color color) {
    const std::string key = ColorText::ToHexRGBA(color);
    const bool known = std::any_of(colors_.begin(), colors_.end(),
                                   [&](const auto& entry) { return entry.first == key; });
    if (known) {
        Log::Warning("the effect color ", key, " is collected already");
        return;
    }
    colors_.emplace_back(key, ColorText::ToHexRGB(color));
}

std::optional<std::string> EffectEditor::WithEffect(const std::string& text,
                                                    const Effect& effect) const {
    std::optional<OrderedJson> parsed = JsonText::ParseOrdered(text);
    if (!parsed || !parsed->is_object()) {
        Log::Error("editor_SVG is not a picture document");
        return std::nullopt;
    }
    OrderedJson& document = *parsed;
    // The lamp's number doubles as the upper bound: 7 becomes 2 and -1 becomes 0. A new type with
    // a higher number needs this bound raised as well.
    const int type = std::clamp(effect.type, 0, kHorseRaceLamp);
    // Must come before the first assignment below, because assigning to a key that exists would
    // replace its value.
    if (HasAny(document, AddedKeys(type))) return std::nullopt;
    document["SequinEffectsType"] = type;
    if (type == kFlashingArea)
        document["TypeFlashingArea"] = {{"Times", 3}, {"Frequency", 3}, {"Interval", 3}};
    if (type == kHorseRaceLamp)
        document["TypeHorseRaceLamp"] = {{"index", std::string(effect.lampOrder)}};
    OrderedJson colors = OrderedJson::object();
    // Each color is stored as a string that itself holds JSON, under its position as text: a first
    // color FF0000 becomes "0" with the text {"FH_Color":"FF0000"}. A reader has to parse that
    // inner text separately. With no colors collected the object is written empty.
    for (size_t i = 0; i < colors_.size(); ++i) {
        OrderedJson entry = {{"FH_Color", colors_[i].second}};
        colors[std::to_string(i)] = entry.dump();
    }
    document["TypeFH_Color"] = std::move(colors);
    return document.dump();
}

bool EffectEditor::Save(const std::string& document, const Effect& effect,
                        const std::string& picName, const std::filesystem::path& dataFolder) const {
    const std::optional<std::string> text = WithEffect(document, effect);
    if (!text) return false;
    Log::Info("editor_SVG1 : ", *text);
    // The name becomes part of the file's path, so it is checked before the path is put together.
    // An empty problem text means the name can be used.
    if (const std::string problem = PicNameProblem(picName); !problem.empty()) {
        Log::Error("the effect document cannot be named after the picture: ", problem);
        return false;
    }
    std::string error;
    if (!Files::WriteAtomic(dataFolder / (picName + ".txt"), *text, &error)) {
        Log::Error("the effect document could not be written: ", error);
        return false;
    }
    return true;
}

}  // namespace sparvo
