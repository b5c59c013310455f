#include "board/SequinDocument.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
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

// Reads the texts of one sequin in their usual shape without building their trees: the sequin
// text an object of plain values with the strings "Pos" and "Color", the position text an object
// of plain values with the numbers x and y, the color one that parses. Told to stop (and so
// giving nothing) at anything else, which the tree reader then reads and names.
class QuickSequin : public nlohmann::json_sax<Json> {
public:
    static std::optional<SequinInfo> Read(const std::string& text) {
        QuickSequin sequin;
        if (!Json::sax_parse(text, &sequin) || !sequin.pos_ || !sequin.color_) return std::nullopt;
        return SequinInfo{*sequin.pos_, *sequin.color_, 0};
    }

    bool null() override { return Plain(); }
    bool boolean(bool) override { return Plain(); }
    bool number_integer(number_integer_t) override { return Plain(); }
    bool number_unsigned(number_unsigned_t) override { return Plain(); }
    bool number_float(number_float_t, const string_t&) override { return Plain(); }
    bool string(string_t& text) override {
        if (key_ == Key::Pos) {
            pos_ = QuickPosition::Read(text);
            return pos_.has_value();
        }
        if (key_ == Key::Color) {
            color_ = ColorText::ParseHtml("#" + text);
            return color_.has_value();
        }
        return true;
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return !opened_ && (opened_ = true); }
    bool key(string_t& name) override {
        key_ = name == "Pos" ? Key::Pos : name == "Color" ? Key::Color : Key::Other;
        return true;
    }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    enum class Key { Other, Pos, Color };

    // The position text: an object whose x and y are numbers within a float's range.
    class QuickPosition : public nlohmann::json_sax<Json> {
    public:
        static std::optional<Vector2> Read(const std::string& text) {
            QuickPosition pos;
            if (!Json::sax_parse(text, &pos) || !pos.x_ || !pos.y_) return std::nullopt;
            return Vector2{*pos.x_, *pos.y_};
        }

        bool null() override { return Other(); }
        bool boolean(bool) override { return Other(); }
        bool number_integer(number_integer_t n) override { return Number(static_cast<float>(n)); }
        bool number_unsigned(number_unsigned_t n) override { return Number(static_cast<float>(n)); }
        bool number_float(number_float_t n, const string_t&) override {
            return Number(static_cast<float>(n));
        }
        bool string(string_t&) override { return Other(); }
        bool binary(binary_t&) override { return false; }
        bool start_object(std::size_t) override { return !opened_ && (opened_ = true); }
        bool key(string_t& name) override {
            target_ = name == "x" ? &x_ : name == "y" ? &y_ : nullptr;
            return true;
        }
        bool end_object() override { return true; }
        bool start_array(std::size_t) override { return false; }
        bool end_array() override { return false; }
        bool parse_error(std::size_t, const std::string&,
                         const nlohmann::detail::exception&) override {
            return false;
        }

    private:
        bool Number(float n) {
            if (!target_) return true;
            if (!std::isfinite(n)) return false;
            *target_ = n;
            return true;
        }
        // A value that is not a number is read only for a key other than x and y.
        bool Other() const { return opened_ && !target_; }

        std::optional<float> x_, y_;
        std::optional<float>* target_ = nullptr;
        bool opened_ = false;
    };

    bool Plain() const { return opened_ && key_ == Key::Other; }

    std::optional<Vector2> pos_;
    std::optional<Color> color_;
    Key key_ = Key::Other;
    bool opened_ = false;
};

// A position number as the writers write it: an optional minus, a whole part without leading
// zeros, a point and decimals. Read as the JSON reader reads any number: to the nearest double,
// then to a float.
std::optional<float> WrittenNumber(std::string_view& text) {
    size_t end = text.starts_with('-') ? 1 : 0;
    const size_t whole = end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end == whole || (text[whole] == '0' && end - whole > 1)) return std::nullopt;
    if (end >= text.size() || text[end] != '.') return std::nullopt;
    const size_t point = ++end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end == point) return std::nullopt;
    double number = 0;
    const auto [last, ec] = std::from_chars(text.data(), text.data() + end, number);
    if (ec != std::errc() || last != text.data() + end) return std::nullopt;
    const float value = static_cast<float>(number);
    if (!std::isfinite(value)) return std::nullopt;
    text.remove_prefix(end);
    return value;
}

bool SkipText(std::string_view& text, std::string_view expected) {
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(expected.size());
    return true;
}

// The sequin text exactly as the writers write it, {"Pos":"{\"x\":0.1250,\"y\":-1.2500}",
// "Color":"FF0000"}, read without the JSON reader; anything else is left to it.
std::optional<SequinInfo> ReadWrittenSequin(std::string_view text) {
    if (!SkipText(text, R"({"Pos":"{\"x\":)")) return std::nullopt;
    const auto x = WrittenNumber(text);
    if (!x || !SkipText(text, R"(,\"y\":)")) return std::nullopt;
    const auto y = WrittenNumber(text);
    if (!y || !SkipText(text, R"(}","Color":")")) return std::nullopt;
    constexpr size_t kHexDigits = 6;
    if (text.size() != kHexDigits + 2 || text.substr(kHexDigits) != R"("})") return std::nullopt;
    char color[kHexDigits + 2] = "#";
    text.copy(color + 1, kHexDigits);
    const auto parsed = ColorText::ParseHtml(std::string_view(color, kHexDigits + 1));
    if (!parsed) return std::nullopt;
    return SequinInfo{{*x, *y}, *parsed, 0};
}

SequinInfo ReadSequin(const Json& value, size_t index) {
    const std::string where = "SequinInfoArr[" + std::to_string(index) + "]";
    const Json sequin = ParseInner(value, where);
    const Json pos = ParseInner(Member(sequin, "Pos", where), where + ".Pos");
    SequinInfo info;
    info.pos = {FloatOf(Member(pos, "x", where + ".Pos"), where + ".Pos.x"),
                FloatOf(Member(pos, "y", where + ".Pos"), where + ".Pos.y")};
    info.color = ColorOf(Member(sequin, "Color", where), where + ".Color");
    return info;
}

// A sequin text in one of its usual shapes, read without building trees.
std::optional<SequinInfo> ReadUsualSequin(const std::string& text) {
    if (auto written = ReadWrittenSequin(text)) return written;
    return QuickSequin::Read(text);
}

// An entry key as the entries are addressed: "0", "1", ... without leading zeros.
std::optional<size_t> EntryIndex(const std::string& key) {
    size_t index = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
    const bool canonical =
        ec == std::errc() && end == key.data() + key.size() && (key == "0" || key[0] != '0');
    if (!canonical) return std::nullopt;
    return index;
}

// The sequins of "SequinInfoArr" read as the parse meets their texts, so that the big object is
// never built: an entry in its usual shape is taken, any other stays in the tree for the tree
// reader (which names what is wrong with it). A key's later text wins, as in the tree: once a key
// has a text in the tree, its later texts go there too.
class TakenSequins {
public:
    // No index can reach the length of the text that holds the entries.
    explicit TakenSequins(size_t textSize) : limit_(textSize) {}

    // A later "SequinInfoArr" replaces an earlier one.
    void Restart() {
        infos_.clear();
        taken_.clear();
        count_ = 0;
    }

    bool Take(const std::string& key, const std::string& text, const Json& entries) {
        const auto index = EntryIndex(key);
        if (!index || *index >= limit_) return false;
        std::optional<SequinInfo> info;
        if (!entries.contains(key)) info = ReadUsualSequin(text);
        if (!info) {
            Forget(*index);
            return false;
        }
        if (*index >= infos_.size()) {
            const size_t size = std::max(*index + 1, infos_.size() * 2);
            infos_.resize(size);
            taken_.resize(size, false);
        }
        if (!taken_[*index]) ++count_;
        taken_[*index] = true;
        infos_[*index] = *info;
        return true;
    }

    // The tree holds a later text of the key.
    void Forget(size_t index) {
        if (index >= taken_.size() || !taken_[index]) return;
        taken_[index] = false;
        --count_;
    }

    size_t count() const { return count_; }
    const SequinInfo* At(size_t index) const {
        return index < taken_.size() && taken_[index] ? &infos_[index] : nullptr;
    }

private:
    std::vector<SequinInfo> infos_;
    std::vector<bool> taken_;
    size_t count_ = 0;
    size_t limit_;
};

std::vector<SequinInfo> ReadSequins(const Json& doc, TakenSequins& taken) {
    const Json& entries = ObjectAt(doc, "SequinInfoArr");
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (auto index = EntryIndex(it.key())) taken.Forget(*index);
    }
    // Entries are addressed by index: "0", "1", ... up to their count, in any order in the file.
    std::vector<const Json*> byIndex(entries.size() + taken.count(), nullptr);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const auto index = EntryIndex(it.key());
        if (index && *index < byIndex.size()) byIndex[*index] = &it.value();
    }
    std::vector<SequinInfo> sequins;
    sequins.reserve(byIndex.size());
    for (size_t i = 0; i < byIndex.size(); ++i) {
        if (const SequinInfo* info = taken.At(i)) {
            sequins.push_back(*info);
            continue;
        }
        if (!byIndex[i]) {
            Fail("SequinInfoArr[" + std::to_string(i) +
                 "] is missing: the keys must run from \"0\" without a gap");
        }
        const Json& entry = *byIndex[i];
        std::optional<SequinInfo> usual;
        if (entry.is_string()) usual = ReadUsualSequin(entry.get_ref<const std::string&>());
        sequins.push_back(usual ? *usual : ReadSequin(entry, i));
    }
    return sequins;
}

// A parsed document, with the keys of its small objects in the order the text gives them (the
// big "SequinInfoArr" is addressed by index, so its order is not needed and not kept).
struct Parsed {
    explicit Parsed(size_t textSize) : sequins(textSize) {}

    Json doc;
    TakenSequins sequins;
    std::map<std::string, std::vector<std::string>>
        order;  // top-level key -> its keys in text order

    const std::vector<std::string>& KeysOf(const std::string& key) const {
        static const std::vector<std::string> none;
        auto it = order.find(key);
        return it == order.end() ? none : it->second;
    }
};

std::optional<Parsed> Parse(std::string_view text, std::string& error) {
    Parsed parsed(text.size());
    std::string top;
    const auto onKey = [&](size_t depth, const std::string& key) {
        if (depth == 1) {
            top = key;
            if (top == "SequinInfoArr") parsed.sequins.Restart();
        }
        if (depth == 2 && (top == "SequinColorSize" || top == "TypeFH_Color")) {
            parsed.order[top].push_back(key);
        }
    };
    const auto take = [&](size_t depth, const std::string& key, std::string& value,
                          const Json& object) {
        return depth == 2 && top == "SequinInfoArr" && parsed.sequins.Take(key, value, object);
    };
    auto json = JsonText::Parse(text, &error, onKey, take);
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
                out.sequins = ReadSequins(doc, parsed->sequins);
                break;
            case SequinDocumentReader::Editor:
            case SequinDocumentReader::Creation:
                out.sequinSize = SizeOf(Member(doc, "SequinSize", "the document"), "SequinSize");
                out.sequins = ReadSequins(doc, parsed->sequins);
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
