/*
 * Turns the text of the rules into package entries, then tells which rule set applies and whether
 * a value passes a rule. Read parses the JSON and runs ReadArray under JsonReader::Guard; from
 * there ReadRuleSet takes one tracker's member and ReadEvent one event of it. On the way down the
 * readers build a place such as "[0].x.events[2]", so that an error tells where in the document it
 * arose. RuleSetFor and Passes work on the finished structure and need no JSON.
 */
#include "services/KeyEventRules.h"

#include "platform/codec/Json.h"
#include "platform/codec/JsonReader.h"

namespace sparvo {

namespace {

// Passes picks its comparison by position in this list, so reordering it changes what the rules
// mean. An operator added here is known to KnownOperator at once but passes nothing until Passes
// has a branch for it.
constexpr const char* kOperators[] = {"=", ">", "<", ">=", "<="};

std::string Text(const Json& object, const char* key, const std::string& where) {
    const Json& value = JsonReader::Required(object, key, where);
    if (!value.is_string()) JsonReader::Fail(where + "." + key + " is not a text");
    return value.get<std::string>();
}

// The operator is kept as written, even an unknown one: such a rule loads, KnownOperator tells it
// apart and Passes is false for it.
KeyEventRules::KeyEvent ReadEvent(const Json& entry, const std::string& where) {
    if (!entry.is_object()) JsonReader::Fail(where + " is not an object");
    KeyEventRules::KeyEvent event;
    event.eventname = Text(entry, "eventname", where);
    event.eventoperators = Text(entry, "eventoperators", where);
    event.eventnum =
        JsonReader::Number(JsonReader::Required(entry, "eventnum", where), where + ".eventnum");
    event.limit_num = JsonReader::WholeNumber(JsonReader::Required(entry, "limit_num", where),
                                              where + ".limit_num");
    // Leaves -1 or a count of at least 1: 0 and -2 are both refused, as neither is a number of
    // samples to average over.
    if (event.limit_num == 0 || event.limit_num < -1)
        JsonReader::Fail(where + ".limit_num is neither -1 nor a count");
    return event;
}

KeyEventRules::EventChannel ReadRuleSet(const std::string& name, const Json& set,
                                        const std::string& where) {
    KeyEventRules::EventChannel channel;
    channel.name = name;
    channel.id = JsonReader::WholeNumber(JsonReader::Required(set, "id", where), where + ".id");
    channel.eventHourTime = JsonReader::WholeNumber(
        JsonReader::Required(set, "eventHourTime", where), where + ".eventHourTime");
    const Json& events = JsonReader::Required(set, "events", where);
    if (!events.is_array()) JsonReader::Fail(where + ".events is not an array");
    for (size_t i = 0; i < events.size(); ++i) {
        KeyEventRules::KeyEvent event =
            ReadEvent(events[i], where + ".events[" + std::to_string(i) + "]");
        // Copied before the event is moved into the map, because emplace may empty the event even
        // when it inserts nothing, and the message below still needs the name.
        const std::string key = event.eventname;
        if (!channel.events.emplace(key, std::move(event)).second)
            JsonReader::Fail(where + " names the event " + key + " twice");
    }
    return channel;
}

KeyEventRules ReadArray(const Json& document) {
    if (!document.is_array()) JsonReader::Fail("the key-event rules are not a JSON array");
    KeyEventRules rules;
    for (size_t i = 0; i < document.size(); ++i) {
        const std::string where = "[" + std::to_string(i) + "]";
        const Json& entry = document[i];
        if (!entry.is_object()) JsonReader::Fail(where + " is not an object");
        KeyEventRules::EventPackage package;
        package.id = JsonReader::WholeNumber(JsonReader::Required(entry, "id", where), where);
        package.packageName = Text(entry, "packageName", where);
        // The tracker names are not fixed: an object under any other key is read as a rule set
        // named by that key, while texts, numbers and arrays there are passed over without an
        // error.
        for (const auto& [key, value] : entry.items()) {
            if (key == "id" || key == "packageName" || !value.is_object()) continue;
            package.trackers.emplace(key, ReadRuleSet(key, value, where + "." + key));
        }
        rules.packages.push_back(std::move(package));
    }
    return rules;
}

}  // namespace

bool KeyEventRules::KeyEvent::KnownOperator() const {
    for (const char* op : kOperators)
        if (eventoperators == op) return true;
    return false;
}

// With ">=" and a threshold of 3, a value of 3 passes and 2.5 does not.
bool KeyEventRules::KeyEvent::Passes(double value) const {
    const double threshold = eventnum;
    if (eventoperators == kOperators[0]) return value == threshold;
    if (eventoperators == kOperators[1]) return value > threshold;
    if (eventoperators == kOperators[2]) return value < threshold;
    if (eventoperators == kOperators[3]) return value >= threshold;
    if (eventoperators == kOperators[4]) return value <= threshold;
    return false;
}

std::optional<KeyEventRules> KeyEventRules::Read(std::string_view text, std::string* error) {
    auto document = JsonText::Parse(text, error);
    if (!document) return std::nullopt;
    return JsonReader::Guard(error, [&] { return ReadArray(*document); });
}

std::optional<KeyEventRules::EventChannel> KeyEventRules::RuleSetFor(
    std::string_view packageName, std::string_view tracker) const {
    std::optional<EventChannel> found;
    // The search goes on after a match, so a later entry overrides an earlier one. A later entry
    // of the same package that lacks the tracker leaves the earlier match standing. Both names
    // must match exactly, case included.
    for (const EventPackage& package : packages) {
        if (package.packageName != packageName) continue;
        auto it = package.trackers.find(std::string(tracker));
        if (it != package.trackers.end()) found = it->second;
    }
    return found;
}

}  // namespace sparvo
