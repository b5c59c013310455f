#include "board/SequinDocument.h"

#include <charconv>
#include <map>
#include <unordered_set>

#include "platform/codec/ColorText.h"
#include "platform/codec/Json.h"
#include "platform/codec/JsonReader.h"
#include "platform/codec/NumberText.h"
#include "platform/engine/Log.h"

namespace sparvo {

namespace {

constexpr auto Fail = JsonReader::Fail;
constexpr auto TextOf = JsonReader::TextOf;
constexpr auto FloatOf = JsonReader::Number;
constexpr auto IntOf = JsonReader::WholeNumber;
constexpr auto Member = JsonReader::Required;

const Json& ObjectAt(const Json& object, const char* key) {
    const Json& value = Member(object, key, "the document");
    if (!value.is_object()) Fail(std::string("\"") + key + "\" is not an object");
    return value;
}

Json ParseInner(const Json& value, const std::string& where) {
    if (!value.is_string()) Fail(where + " is not a text holding JSON");
    std::string error;
    auto inner = JsonText::Parse(value.get<std::string>(), &error);
    if (!inner) Fail(where + " does not hold a JSON object: " + error);
    if (!inner->is_object()) Fail(where + " does not hold a JSON object");
    return std::move(*inner);
}

// A color text as the readers take it: "#" in front; a text that is no color gives clear, with a
// warning that names its place.
Color ColorOf(const Json& value, const std::string& where) {
    const std::string text = TextOf(value);
    if (auto color = ColorText::ParseHtml("#" + text)) return *color;
    Log::Warning(where, ": \"", text, "\" is not a color; it reads as clear");
    return Color::Clear();
}

std::vector<SequinInfo> ReadSequins(const Json& doc) {
    const Json& entries = ObjectAt(doc, "SequinInfoArr");
    // Entries are addressed by index: "0", "1", ... up to their count, in any order in the file.
    std::vector<const Json*> byIndex(entries.size(), nullptr);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const std::string& key = it.key();
        size_t index = 0;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
        const bool canonical =
            ec == std::errc() && end == key.data() + key.size() && (key == "0" || key[0] != '0');
        if (canonical && index < byIndex.size()) byIndex[index] = &it.value();
    }
    std::vector<SequinInfo> sequins;
    sequins.reserve(byIndex.size());
    for (size_t i = 0; i < byIndex.size(); ++i) {
        const std::string where = "SequinInfoArr[" + std::to_string(i) + "]";
        if (!byIndex[i]) Fail(where + " is missing: the keys must run from \"0\" without a gap");
        const Json sequin = ParseInner(*byIndex[i], where);
        const Json pos = ParseInner(Member(sequin, "Pos", where), where + ".Pos");
        SequinInfo info;
        info.pos = {FloatOf(Member(pos, "x", where + ".Pos"), where + ".Pos.x"),
                    FloatOf(Member(pos, "y", where + ".Pos"), where + ".Pos.y")};
        info.color = ColorOf(Member(sequin, "Color", where), where + ".Color");
        sequins.push_back(info);
    }
    return sequins;
}

// A parsed document, with the keys of its small objects in the order the text gives them (the
// big "SequinInfoArr" is addressed by index, so its order is not needed and not kept).
struct Parsed {
    Json doc;
    std::map<std::string, std::vector<std::string>>
        order;  // top-level key -> its keys in text order

    const std::vector<std::string>& KeysOf(const std::string& key) const {
        static const std::vector<std::string> none;
        auto it = order.find(key);
        return it == order.end() ? none : it->second;
    }
};

std::optional<Parsed> Parse(std::string_view text, std::string& error) {
    Parsed parsed;
    std::string top;
    auto json = JsonText::Parse(text, &error, [&](size_t depth, const std::string& key) {
        if (depth == 1) top = key;
        if (depth == 2 && (top == "SequinColorSize" || top == "TypeFH_Color")) {
            parsed.order[top].push_back(key);
        }
    });
    if (!json) return std::nullopt;
    parsed.doc = std::move(*json);
    return parsed;
}

// A sequin size, refused outside the sizes a picture can have.
float SizeOf(const Json& value, const std::string& where) {
    const float size = FloatOf(value, where);
    if (size < SequinDocument::kMinSequinSize || size > SequinDocument::kMaxSequinSize) {
        Fail(where + ": " + TextOf(value) + " is not a size from " +
             NumberText::Float(SequinDocument::kMinSequinSize) + " to " +
             NumberText::Float(SequinDocument::kMaxSequinSize));
    }
    return size;
}

void ReadColorSizes(const Parsed& parsed, bool keep, SequinDocument& out) {
    const Json& doc = parsed.doc;
    auto it = doc.find("SequinColorSize");
    if (it == doc.end()) return;
    if (!it->is_object()) Fail("\"SequinColorSize\" is not an object");
    std::unordered_set<Color32> seen;
    for (const std::string& name : parsed.KeysOf("SequinColorSize")) {
        auto entry = it->find(name);
        if (entry == it->end()) continue;
        const std::string where = "SequinColorSize[\"" + name + "\"]";
        const Color32 key = Color32::From(ColorOf(Json(name), where));
        if (!keep) continue;
        const float size = SizeOf(*entry, where);
        if (!seen.insert(key).second) Fail(where + ": the color is given twice");
        out.colorSizes.emplace_back(key, size);
    }
}

void ReadEffects(const Parsed& parsed, SequinDocument& out) {
    const Json& doc = parsed.doc;
    if (auto it = doc.find("SequinEffectsType"); it != doc.end())
        out.effectType = IntOf(*it, "SequinEffectsType");
    if (auto it = doc.find("TypeFlashingArea"); it != doc.end() && out.effectType == 1) {
        if (!it->is_object()) Fail("\"TypeFlashingArea\" is not an object");
        out.flashingAreas.push_back(
            {IntOf(Member(*it, "Times", "TypeFlashingArea"), "TypeFlashingArea.Times"),
             IntOf(Member(*it, "Frequency", "TypeFlashingArea"), "TypeFlashingArea.Frequency"),
             IntOf(Member(*it, "Interval", "TypeFlashingArea"), "TypeFlashingArea.Interval")});
    } else if (auto lamp = doc.find("TypeHorseRaceLamp");
               lamp != doc.end() && out.effectType == 2) {
        if (!lamp->is_object()) Fail("\"TypeHorseRaceLamp\" is not an object");
        const std::string index = TextOf(Member(*lamp, "index", "TypeHorseRaceLamp"));
        // An empty order (a picture saved before it was painted) is an empty lamp, not an error.
        for (size_t start = 0; !index.empty() && start <= index.size();) {
            const size_t comma = std::min(index.find(',', start), index.size());
            const std::string piece = index.substr(start, comma - start);
            auto n = NumberText::ParseInt(piece);
            if (!n) Fail("TypeHorseRaceLamp.index: \"" + piece + "\" is not a sequin index");
            out.lamp.push_back(*n);
            start = comma + 1;
        }
        Log::Info("the horse race lamp lights ", out.lamp.size(), " sequins");
    }
    if (auto it = doc.find("TypeFH_Color"); it != doc.end()) {
        if (!it->is_object()) Fail("\"TypeFH_Color\" is not an object");
        for (const std::string& name : parsed.KeysOf("TypeFH_Color")) {
            auto entry = it->find(name);
            if (entry == it->end()) continue;
            const std::string where = "TypeFH_Color[\"" + name + "\"]";
            const Json inner = ParseInner(*entry, where);
            out.effectColors.push_back(
                {ColorOf(Member(inner, "FH_Color", where), where + ".FH_Color")});
        }
    }
}

std::string Quoted(const std::string& text) {
    return Json(text).dump();
}

}  // namespace

float SequinDocument::SizeFor(Color color) const {
    const Color32 key = Color32::From(color);
    for (const auto& [c, size] : colorSizes) {
        if (c == key) return size;
    }
    return sequinSize;
}

std::optional<SequinDocument> SequinDocument::Read(std::string_view text,
                                                   SequinDocumentReader reader,
                                                   std::string* error) {
    std::string parseError;
    auto parsed = Parse(text, parseError);
    return JsonReader::Guard(error, [&] {
        if (!parsed) Fail("not JSON (" + parseError + ")");
        const Json& doc = parsed->doc;
        if (!doc.is_object()) Fail("the document is not a JSON object");
        SequinDocument out;
        switch (reader) {
            case SequinDocumentReader::PaintingScreen:
                ReadColorSizes(*parsed, true, out);
                ReadEffects(*parsed, out);
                out.sequinSize = SizeOf(Member(doc, "SequinSize", "the document"), "SequinSize");
                out.sequins = ReadSequins(doc);
                break;
            case SequinDocumentReader::Editor:
            case SequinDocumentReader::Creation:
                out.sequinSize = SizeOf(Member(doc, "SequinSize", "the document"), "SequinSize");
                out.sequins = ReadSequins(doc);
                ReadColorSizes(*parsed, reader == SequinDocumentReader::Editor, out);
                break;
        }
        return out;
    });
}

std::string SequinDocument::SequinText(const SequinInfo& info) {
    const std::string pos = "{\"x\":" + NumberText::Fixed4(info.pos.x) +
                            ",\"y\":" + NumberText::Fixed4(info.pos.y) + "}";
    return "{\"Pos\":" + Quoted(pos) + ",\"Color\":" + Quoted(ColorText::ToHexRGB(info.color)) +
           "}";
}

std::string SequinDocument::Write(bool withColorSizes) const {
    std::string out =
        "{\"SequinEditorVer\":\"2.0\",\"SequinSize\":" + NumberText::Float(sequinSize);
    if (withColorSizes) {
        out += ",\"SequinColorSize\":{";
        for (size_t i = 0; i < colorSizes.size(); ++i) {
            if (i) out += ',';
            out += Quoted(ColorText::ToHexRGB(colorSizes[i].first.ToColor())) + ":" +
                   NumberText::Float(colorSizes[i].second);
        }
        out += '}';
    }
    out += ",\"SequinInfoArr\":{";
    for (size_t i = 0; i < sequins.size(); ++i) {
        if (i) out += ',';
        out += "\"" + std::to_string(i) + "\":" + Quoted(SequinText(sequins[i]));
    }
    out += '}';
    if (effectType != 0) {
        out += ",\"SequinEffectsType\":" + std::to_string(effectType);
        if (effectType == 1 && !flashingAreas.empty()) {
            const FlashingArea& a = flashingAreas.front();
            out += ",\"TypeFlashingArea\":{\"Times\":" + std::to_string(a.Times) +
                   ",\"Frequency\":" + std::to_string(a.Frequency) +
                   ",\"Interval\":" + std::to_string(a.Interval) + "}";
        }
        if (effectType == 2) {
            std::string order;
            for (size_t i = 0; i < lamp.size(); ++i)
                order += (i ? "," : "") + std::to_string(lamp[i]);
            out += ",\"TypeHorseRaceLamp\":{\"index\":" + Quoted(order) + "}";
        }
    }
    if (!effectColors.empty()) {
        out += ",\"TypeFH_Color\":{";
        for (size_t i = 0; i < effectColors.size(); ++i) {
            if (i) out += ',';
            out += "\"" + std::to_string(i) + "\":" +
                   Quoted("{\"FH_Color\":" + Quoted(ColorText::ToHexRGB(effectColors[i].FH_Color)) +
                          "}");
        }
        out += '}';
    }
    out += '}';
    return out;
}

}  // namespace sparvo
