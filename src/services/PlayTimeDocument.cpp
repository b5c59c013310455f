/*
 * Reads the play-time document and looks up the state of a channel in it. Read parses the text and
 * runs ReadObject under JsonReader::Guard, which takes the two required arrays first and the
 * optional members last. Only types and presence are checked here; whether the holiday and hour
 * texts make sense is left to PlayTimeWindow::From. StateFor then searches the switches in
 * document order.
 */
#include "services/PlayTimeDocument.h"

#include <algorithm>

#include "platform/codec/Json.h"
#include "platform/codec/JsonReader.h"

namespace sparvo {

namespace {

// The result refers into the document, which must outlive it.
const Json& Array(const Json& document, const char* key) {
    const Json& array = JsonReader::Required(document, key, "the play-time document");
    if (!array.is_array()) JsonReader::Fail(std::string(key) + " is not an array");
    return array;
}

const Json& Entry(const Json& array, size_t index, const std::string& where) {
    const Json& entry = array[index];
    if (!entry.is_object()) JsonReader::Fail(where + " is not an object");
    return entry;
}

int OpenFcm(const Json& entry, const std::string& where) {
    return JsonReader::WholeNumber(JsonReader::Required(entry, "openFcm", where),
                                   where + ".openFcm");
}

std::string TextMember(const Json& object, const char* key, const std::string& where) {
    const Json& value = JsonReader::Required(object, key, where);
    if (!value.is_string()) JsonReader::Fail(where + "." + key + " is not a text");
    return value.get<std::string>();
}

// A member left out stays nothing, but one that is present must have the right type. A playWindow
// needs both its begin and its end, so half a window is refused.
void ReadPlayTime(const Json& document, PlayTimeDocument& read) {
    if (document.contains("holidays")) read.holidays = TextMember(document, "holidays", "");
    if (!document.contains("playWindow")) return;
    // Indexing a const Json needs the key to exist, which the test above ensures.
    const Json& window = document["playWindow"];
    if (!window.is_object()) JsonReader::Fail("playWindow is not an object");
    read.windowBegin = TextMember(window, "begin", "playWindow");
    read.windowEnd = TextMember(window, "end", "playWindow");
}

PlayTimeDocument ReadObject(const Json& document) {
    if (!document.is_object()) JsonReader::Fail("the play-time document is not a JSON object");
    PlayTimeDocument read;
    const Json& switches = Array(document, "anti_addiction_switch");
    for (size_t i = 0; i < switches.size(); ++i) {
        const std::string where = "anti_addiction_switch[" + std::to_string(i) + "]";
        const Json& entry = Entry(switches, i, where);
        const Json& channel = JsonReader::Required(entry, "channel", where);
        if (!channel.is_string()) JsonReader::Fail(where + ".channel is not a text");
        read.switches.push_back({channel.get<std::string>(), OpenFcm(entry, where)});
    }
    const Json& others = Array(document, "currencyAnti");
    for (size_t i = 0; i < others.size(); ++i) {
        const std::string where = "currencyAnti[" + std::to_string(i) + "]";
        const int state = OpenFcm(Entry(others, i, where), where);
        // Every entry is checked, though only the first is kept: a bad second entry still makes
        // the document unusable.
        if (i == 0) read.otherChannels = state;
    }
    ReadPlayTime(document, read);
    return read;
}

// Folds only A to Z, independent of the locale; other bytes must be equal. Texts of different
// length never match, since std::equal is given both ends.
bool SameInAnyCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::optional<PlayTimeDocument> PlayTimeDocument::Read(std::string_view text, std::string* error) {
    auto document = JsonText::Parse(text, error);
    if (!document) return std::nullopt;
    return JsonReader::Guard(error, [&] { return ReadObject(*document); });
}

std::optional<int> PlayTimeDocument::StateFor(std::string_view channel) const {
    // When a channel is listed twice the first entry decides. With no match and an empty
    // "currencyAnti" the answer is nothing, which callers must tell apart from a state of 0.
    for (const ChannelSwitch& entry : switches) {
        if (SameInAnyCase(entry.channel, channel)) return entry.openFcm;
    }
    return otherChannels;
}

}  // namespace sparvo
