/*
 * Converts a list of records to and from a JSON object with the single key "Items", leaving the
 * record format to TemplateDocuments.
 */
#include "catalog/JsonHelper.h"

#include "catalog/TemplateDocuments.h"
#include "platform/codec/Json.h"

namespace sparvo {

std::string JsonHelper::ToJson(const ItemList& list, bool prettyPrint) {
    OrderedJson items = OrderedJson::array();
    for (const ItemDataPtr& item : list) {
        // Null entries are dropped, so the text can hold fewer records than the list.
        if (item) items.push_back(TemplateDocuments::RecordJson(*item));
    }
    OrderedJson out;
    out["Items"] = std::move(items);
    return prettyPrint ? out.dump(4) : JsonText::Write(out);
}

std::optional<ItemList> JsonHelper::FromJson(std::string_view text, std::string* error) {
    std::string parseError;
    auto json = JsonText::Parse(text, &parseError);
    if (!json || !json->is_object()) {
        // A null json means that parsing failed, and only then does parseError hold a reason to
        // pass on.
        if (error)
            *error = json ? "the list is not a JSON object" : "not JSON (" + parseError + ")";
        return std::nullopt;
    }
    auto items = json->find("Items");
    if (items == json->end() || !items->is_array()) {
        if (error) *error = "the key \"Items\" is missing or not an array";
        return std::nullopt;
    }
    return TemplateDocuments::ReadRecords(*items, "Items", error);
}

}  // namespace sparvo
