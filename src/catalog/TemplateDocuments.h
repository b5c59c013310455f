#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/ItemData.h"
#include "platform/codec/Json.h"

namespace sparvo {

// The documents in which templates travel. A template object needs "picName", "templateType",
// "index", "thumbnailpath" and "activeTime" ("templateVideo" may be absent); type and index are
// whole numbers, as numbers or digit strings. A document that lacks one of these, a section or
// a group array is unusable: nothing is returned and the error says where ("Recommend.Item[3]:
// the key \"index\" is missing"). A template whose picName could not name a file is refused
// with a logged warning, and the rest is kept.
class TemplateDocuments {
public:
    struct Group {
        std::string name;
        int percent = 0;
    };

    // An array of template objects, in order. `where` names it in errors ("Special.Item").
    static std::optional<ItemList> ParseTemplates(const Json& array, const std::string& where,
                                                  std::string* error,
                                                  std::vector<std::string>* refused = nullptr);
    // document[section]["Item"] for "Special", "Recommend", "Misc", "Template" and the built-in
    // list.
    static std::optional<ItemList> ParseSection(const Json& document, const std::string& section,
                                                std::string* error,
                                                std::vector<std::string>* refused = nullptr);
    // The groups of "Test"."Policy".
    static std::optional<std::vector<Group>> ParsePolicy(const Json& document, std::string* error);
    // The group that a draw r in [0, 100] picks: the last position whose running sum reaches r
    // while the one before does not; "GroupA" when none does or its name is empty.
    static std::string GroupForDraw(const std::vector<Group>& groups, int draw);
    // The test templates of a group: the array under "Test"[group].
    static std::optional<ItemList> ParseGroup(const Json& document, const std::string& group,
                                              std::string* error,
                                              std::vector<std::string>* refused = nullptr);

    // The database record form, ten fields in order.
    static OrderedJson RecordJson(const ItemData& item);
    static std::optional<ItemList> ReadRecords(const Json& array, const std::string& where,
                                               std::string* error);
    // The file form of ".db" and "randomItems_has.txt": {"BuildIn": "<{\"Items\":[…]}>"}.
    static std::string DatabaseText(const ItemList& list);
    static std::optional<ItemList> ReadDatabaseText(std::string_view text, std::string* error);
};

}  // namespace sparvo
