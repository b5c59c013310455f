#include "board/SequinDocument.h"

#include <charconv>
#include <unordered_set>

#include "platform/codec/ColorText.h"
#include "platform/codec/Json.h"
#include "platform/codec/NumberText.h"
#include "platform/engine/Log.h"

namespace sparvo {

namespace {

// Thrown inside the reader only, and turned into the reader's error.
struct Unreadable {
    std::string message;
};

[[noreturn]] void Fail(std::string message) { throw Unreadable{std::move(message)}; }

// The text of a value: strings as they are, numbers and the rest as their JSON text.
std::string TextOf(const OrderedJson& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

float FloatOf(const OrderedJson& value, const std::string& where) {
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) {
        if (auto f = NumberText::ParseFloat(value.get<std::string>())) return *f;
    }
    Fail(where + ": \"" + TextOf(value) + "\" is not a number");
}

int IntOf(const OrderedJson& value, const std::string& where) {
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_string()) {
        if (auto i = NumberText::ParseInt(value.get<std::string>())) return *i;
    }
    Fail(where + ": \"" + TextOf(value) + "\" is not a whole number");
}

const OrderedJson& Member(const OrderedJson& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) Fail(where + ": the key \"" + key + "\" is missing");
    return *it;
}

const OrderedJson& ObjectAt(const OrderedJson& object, const char* key) {
    const OrderedJson& value = Member(object, key, "the document");
    if (!value.is_object()) Fail(std::string("\"") + key + "\" is not an object");
    return value;
}

OrderedJson ParseInner(const OrderedJson& value, const std::string& where) {
    if (!value.is_string()) Fail(where + " is not a text holding JSON");
    std::string error;
    auto inner = JsonText::ParseOrdered(value.get<std::string>(), &error);
    if (!inner || !inner->is_object()) Fail(where + " does not hold a JSON object");
    return std::move(*inner);
}

// A color text as the readers take it: "#" in front; a text that is no color gives clear.
Color ColorOf(const OrderedJson& value) {
    return ColorText::ParseHtml("#" + TextOf(value)).value_or(Color::Clear());
}

std::vector<SequinInfo> ReadSequins(const OrderedJson& doc) {
    const OrderedJson& entries = ObjectAt(doc, "SequinInfoArr");
    // Entries are addressed by index: "0", "1", ... up to their count, in any order in the file.
    std::vector<const OrderedJson*> byIndex(entries.size(), nullptr);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const std::string& key = it.key();
        size_t index = 0;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
        const bool canonical = ec == std::errc() && end == key.data() + key.size() && (key == "0" || key[0] != '0');
        if (canonical && index < byIndex.size()) byIndex[index] = &it.value();
    }
    std::vector<SequinInfo> sequins;
    sequins.reserve(byIndex.size());
    for (size_t i = 0; i < byIndex.size(); ++i) {
        const std::string where = "SequinInfoArr[" + std::to_string(i) + "]";
        if (!byIndex[i]) Fail(where + " is missing: the keys must run from \"0\" without a gap");
        const OrderedJson sequin = ParseInner(*byIndex[i], where);
        const OrderedJson pos = ParseInner(Member(sequin, "Pos", where), where + ".Pos");
        SequinInfo info;
        info.pos = {FloatOf(Member(pos, "x", where + ".Pos"), where + ".Pos.x"),
                    FloatOf(Member(pos, "y", where + ".Pos"), where + ".Pos.y")};
        info.color = ColorOf(Member(sequin, "Color", where));
        sequins.push_back(info);
    }
    return sequins;
}

void ReadColorSizes(const OrderedJson& doc, bool keep, SequinDocument& out) {
    auto it = doc.find("SequinColorSize");
    if (it == doc.end()) return;
    if (!it->is_object()) Fail("\"SequinColorSize\" is not an object");
    std::unordered_set<Color32> seen;
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        const Color32 key = Color32::From(ColorOf(OrderedJson(entry.key())));
        if (!keep) continue;
        const std::string where = "SequinColorSize[\"" + entry.key() + "\"]";
        const float size = FloatOf(entry.value(), where);
        if (!seen.insert(key).second) Fail(where + ": the color is given twice");
        out.colorSizes.emplace_back(key, size);
    }
}

void ReadEffects(const OrderedJson& doc, SequinDocument& out) {
    if (auto it = doc.find("SequinEffectsType"); it != doc.end()) out.effectType = IntOf(*it, "SequinEffectsType");
    if (auto it = doc.find("TypeFlashingArea"); it != doc.end() && out.effectType == 1) {
        if (!it->is_object()) Fail("\"TypeFlashingArea\" is not an object");
        out.flashingAreas.push_back({IntOf(Member(*it, "Times", "TypeFlashingArea"), "TypeFlashingArea.Times"),
                                     IntOf(Member(*it, "Frequency", "TypeFlashingArea"), "TypeFlashingArea.Frequency"),
                                     IntOf(Member(*it, "Interval", "TypeFlashingArea"), "TypeFlashingArea.Interval")});
    } else if (auto lamp = doc.find("TypeHorseRaceLamp"); lamp != doc.end() && out.effectType == 2) {
        if (!lamp->is_object()) Fail("\"TypeHorseRaceLamp\" is not an object");
        const std::string index = TextOf(Member(*lamp, "index", "TypeHorseRaceLamp"));
        Log::Info(index);
        // An empty order (a picture saved before it was painted) is an empty lamp, not an error.
        for (size_t start = 0; !index.empty() && start <= index.size();) {
            const size_t comma = std::min(index.find(',', start), index.size());
            const std::string piece = index.substr(start, comma - start);
            auto n = NumberText::ParseInt(piece);
            if (!n) Fail("TypeHorseRaceLamp.index: \"" + piece + "\" is not a sequin index");
            out.lamp.push_back(*n);
            start = comma + 1;
        }
    }
    if (auto it = doc.find("TypeFH_Color"); it != doc.end()) {
        if (!it->is_object()) Fail("\"TypeFH_Color\" is not an object");
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
            const std::string where = "TypeFH_Color[\"" + entry.key() + "\"]";
            const OrderedJson inner = ParseInner(entry.value(), where);
            out.effectColors.push_back({ColorOf(Member(inner, "FH_Color", where))});
        }
    }
}

std::string Quoted(const std::string& text) { return OrderedJson(text).dump(); }

}  // namespace

float SequinDocument::SizeFor(Color color) const {
    const Color32 key = Color32::From(color);
    for (const auto& [c, size] : colorSizes) {
        if (c == key) return size;
    }
    return sequinSize;
}

std::optional<SequinDocument> SequinDocument::Read(std::string_view text, SequinDocumentReader reader,
                                                   std::string* error) {
    std::string parseError;
    auto doc = JsonText::ParseOrdered(text, &parseError);
    try {
        if (!doc) Fail("not JSON (" + parseError + ")");
        if (!doc->is_object()) Fail("the document is not a JSON object");
        SequinDocument out;
        switch (reader) {
            case SequinDocumentReader::PaintingScreen:
                ReadColorSizes(*doc, true, out);
                ReadEffects(*doc, out);
                out.sequinSize = FloatOf(Member(*doc, "SequinSize", "the document"), "SequinSize");
                out.sequins = ReadSequins(*doc);
                break;
            case SequinDocumentReader::Editor:
            case SequinDocumentReader::Creation:
                out.sequinSize = FloatOf(Member(*doc, "SequinSize", "the document"), "SequinSize");
                out.sequins = ReadSequins(*doc);
                ReadColorSizes(*doc, reader == SequinDocumentReader::Editor, out);
                break;
        }
        return out;
    } catch (const Unreadable& e) {
        if (error) *error = e.message;
        return std::nullopt;
    }
}

std::string SequinDocument::SequinText(const SequinInfo& info) {
    const std::string pos = "{\"x\":" + NumberText::Fixed4(info.pos.x) + ",\"y\":" + NumberText::Fixed4(info.pos.y) + "}";
    return "{\"Pos\":" + Quoted(pos) + ",\"Color\":" + Quoted(ColorText::ToHexRGB(info.color)) + "}";
}

std::string SequinDocument::Write(bool withColorSizes) const {
    std::string out = "{\"SequinEditorVer\":\"2.0\",\"SequinSize\":" + NumberText::Float(sequinSize);
    if (withColorSizes) {
        out += ",\"SequinColorSize\":{";
        for (size_t i = 0; i < colorSizes.size(); ++i) {
            if (i) out += ',';
            out += Quoted(ColorText::ToHexRGB(colorSizes[i].first.ToColor())) + ":" + NumberText::Float(colorSizes[i].second);
        }
        out += '}';
    }
    out += ",\"SequinInfoArr\":{";
    for (size_t i = 0; i < sequins.size(); ++i) {
        if (i) out += ',';
        out += "\"" + std::to_string(i) + "\":" + Quoted(SequinText(sequins[i]));
    }
    out += "}}";
    return out;
}

}  // namespace sparvo
