// The effect editor, a tool for authors: adds a sequin effect to the open picture's document.
#include <algorithm>

#include "board/painting/GamingUI.h"
#include "catalog/ItemData.h"
#include "platform/codec/ColorText.h"
#include "platform/codec/Json.h"
#include "platform/engine/Log.h"
#include "platform/host/Clock.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

namespace sparvo {

void GamingUI::Editor_AddColor(Color color) {
    const std::string key = ColorText::ToHexRGBA(color);
    const bool known = std::any_of(editor_AddColor.begin(), editor_AddColor.end(),
                                   [&](const auto& entry) { return entry.first == key; });
    if (known) {
        Log::Warning("the effect color ", key, " is collected already");
        return;
    }
    editor_AddColor.emplace_back(key, ColorText::ToHexRGB(color));
}

bool GamingUI::Editor_SaveLoadData() {
    OrderedJson document = OrderedJson::parse(editor_SVG, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Error("editor_SVG is not a picture document");
        return false;
    }
    const int type = std::clamp(dropdownNumber, 0, 2);
    std::vector<std::string> added{"SequinEffectsType", "TypeFH_Color"};
    if (type == 1) added.push_back("TypeFlashingArea");
    if (type == 2) added.push_back("TypeHorseRaceLamp");
    for (const std::string& key : added) {
        if (document.contains(key)) {
            Log::Error("editor_SVG has \"", key, "\" already; nothing is written");
            return false;
        }
    }
    document["SequinEffectsType"] = type;
    if (type == 1) document["TypeFlashingArea"] = {{"Times", 3}, {"Frequency", 3}, {"Interval", 3}};
    if (type == 2)
        document["TypeHorseRaceLamp"] = {{"index", PlayerPrefs::GetString(saveDataName)}};
    OrderedJson colors = OrderedJson::object();
    for (size_t i = 0; i < editor_AddColor.size(); ++i) {
        OrderedJson entry = {{"FH_Color", editor_AddColor[i].second}};
        colors[std::to_string(i)] = entry.dump();
    }
    document["TypeFH_Color"] = std::move(colors);
    const std::string text = document.dump();
    Log::Info("editor_SVG1 : ", text);
    if (const std::string problem = PicNameProblem(saveDataName); !problem.empty()) {
        Log::Error("the effect document cannot be named after the picture: ", problem);
        return false;
    }
    std::string error;
    if (!Files::WriteAtomic(dataFolder / (saveDataName + ".txt"), text, &error)) {
        Log::Error("the effect document could not be written: ", error);
        return false;
    }
    return true;
}

std::string GamingUI::IsoDateOf(const std::string& storedDate) {
    if (auto date = Clock::Parse(storedDate)) return Clock::FormatIsoDate(*date);
    if (auto date = Clock::ParseMonthDayYear(storedDate)) return Clock::FormatIsoDate(*date);
    return {};
}

}  // namespace sparvo
