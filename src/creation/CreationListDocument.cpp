/*
 * Converts the creation list between its JSON text and CreationItemData. Read and ReadItem share
 * ItemFrom, which checks one object and its name, and WholeNumber, which accepts integers and
 * numeric texts. A broken document gives nothing, whereas a broken entry costs only that entry.
 */
#include "creation/CreationListDocument.h"

#include <algorithm>
#include <limits>

#include "catalog/ItemData.h"
#include "platform/codec/Json.h"
#include "platform/codec/NumberText.h"
#include "platform/engine/Log.h"

namespace sparvo {

namespace {

std::optional<int> WholeNumber(const Json& value) {
    if (value.is_number_integer()) {
        const auto n = value.get<long long>();
        // The range is checked before narrowing, so 3000000000 gives nothing instead of a wrapped
        // int.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(n);
    }
    if (value.is_string()) return NumberText::ParseInt(value.get<std::string>());
    return std::nullopt;
}

std::optional<CreationItemData> ItemFrom(const Json& object) {
    if (!object.is_object()) return std::nullopt;
    CreationItemData item;
    const auto name = object.find("name");
    if (name == object.end()) return std::nullopt;
    if (name->is_string()) {
        item.name = name->get<std::string>();
    } else if (name->is_number_integer()) {
        // A bare number is taken as its decimal text, so 3 becomes the name "3".
        item.name = name->dump();
    } else {
        return std::nullopt;
    }
    if (const std::string problem = PicNameProblem(item.name); !problem.empty()) {
        Log::Warning("a creation named \"", item.name, "\" is left out: ", problem);
        return std::nullopt;
    }
    int* fields[] = {&item.index, &item.hasImport, &item.paintingCount};
    const char* keys[] = {"index", "hasImport", "paintingCount"};
    // A missing key keeps the default 0, but a key that is present with an unreadable value
    // rejects the whole item.
    for (size_t i = 0; i < 3; ++i) {
        const auto found = object.find(keys[i]);
        if (found == object.end()) continue;
        const std::optional<int> n = WholeNumber(*found);
        if (!n) return std::nullopt;
        *fields[i] = *n;
    }
    // Only 1 counts as a photo; a stored 2 or -1 becomes 0.
    item.hasImport = item.hasImport == 1 ? 1 : 0;
    return item;
}

}  // namespace

std::optional<CreationItemData> CreationListDocument::ReadItem(std::string_view text) {
    const std::optional<Json> json = JsonText::Parse(text);
    return json ? ItemFrom(*json) : std::nullopt;
}

std::optional<std::vector<CreationItemData>> CreationListDocument::Read(std::string_view text) {
    const std::optional<Json> json = JsonText::Parse(text);
    if (!json || !json->is_object()) return std::nullopt;
    std::vector<CreationItemData> list;
    const auto templates = json->find("templates");
    // A missing or null list is a valid empty one. Another type that is not an array gives
    // nothing, so the caller can tell a broken text from an empty list.
    if (templates == json->end() || templates->is_null()) return list;
    if (!templates->is_array()) return std::nullopt;
    for (const Json& entry : *templates) {
        std::optional<CreationItemData> item = ItemFrom(entry);
        if (!item) continue;
        // Names are the keys of files, so two entries with one name would share a document.
        const bool repeated = std::any_of(list.begin(), list.end(), [&](const auto& listed) {
            return listed.name == item->name;
        });
        if (repeated) {
            Log::Warning("the creation \"", item->name, "\" is listed twice; the first is kept");
            continue;
        }
        list.push_back(std::move(*item));
    }
    return list;
}

std::string CreationListDocument::Write(const std::vector<CreationItemData>& list) {
    // The ordered form writes the keys in the order they are set here.
    OrderedJson templates = OrderedJson::array();
    for (const CreationItemData& item : list) {
        OrderedJson entry;
        entry["name"] = item.name;
        entry["index"] = item.index;
        entry["hasImport"] = item.hasImport;
        entry["paintingCount"] = item.paintingCount;
        templates.push_back(std::move(entry));
    }
    OrderedJson document;
    document["name"] = "template";
    document["templates"] = std::move(templates);
    return JsonText::Write(document);
}

}  // namespace sparvo
