/*
 * Reads template lists out of parsed JSON, picks a test group for a draw, and turns items into
 * stored records and database text and back. The document parsers and ReadRecords work inside
 * JsonReader::Guard, so a Fail below them ends the read with no list and an error. A fault in the
 * structure costs the whole list, while a picName that PicNameProblem objects to costs just its
 * own entry. For a test list, ParsePolicy gives the groups, GroupForDraw picks a name from them,
 * and ParseGroup reads the array under that name.
 */
#include "catalog/TemplateDocuments.h"

#include <cstdint>

#include "catalog/JsonHelper.h"
#include "platform/codec/JsonReader.h"
#include "platform/codec/NumberText.h"
#include "platform/engine/Log.h"

namespace sparvo {

namespace {

constexpr auto Fail = JsonReader::Fail;
constexpr auto TextOf = JsonReader::TextOf;
constexpr auto WholeNumber = JsonReader::WholeNumber;
constexpr auto Required = JsonReader::Required;

// Shared by ParseTemplates, ParseSection and ParseGroup. It must run inside Guard, because the
// code after each Fail relies on Fail not returning.
ItemList Templates(const Json& array, const std::string& where, std::vector<std::string>* refused) {
    if (!array.is_array()) Fail(where + " is not an array");
    ItemList list;
    for (size_t i = 0; i < array.size(); ++i) {
        // The position counts entries of the source array, refused ones included: with
        // "Special.Item" and i = 3 it reads "Special.Item[3]", even if the list holds fewer items
        // by then.
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Json& object = array[i];
        if (!object.is_object()) Fail(at + " is not an object");
        auto item = std::make_shared<ItemData>();
        item->picName = TextOf(Required(object, "picName", at));
        item->templateType = static_cast<TemplateType>(
            WholeNumber(Required(object, "templateType", at), at + ".templateType"));
        item->index = WholeNumber(Required(object, "index", at), at + ".index");
        item->thumbnailpath = TextOf(Required(object, "thumbnailpath", at));
        item->activeTime = TextOf(Required(object, "activeTime", at));
        if (auto video = object.find("templateVideo"); video != object.end())
            item->templateVideo = TextOf(*video);
        // The name is judged after the required fields are read, so an entry with a bad name and a
        // missing "index" still fails the whole array instead of being skipped.
        if (const std::string problem = PicNameProblem(item->picName); !problem.empty()) {
            Log::Warning("the template ", at, " is refused: ", problem);
            if (refused) refused->push_back(at + ": " + problem);
            continue;
        }
        list.push_back(std::move(item));
    }
    return list;
}

// The result refers into the document, so the document must outlive it.
const Json& Section(const Json& document, const std::string& section) {
    if (!document.is_object()) Fail("the document is not a JSON object");
    auto it = document.find(section);
    if (it == document.end()) Fail("the section \"" + section + "\" is missing");
    if (!it->is_object()) Fail("the section \"" + section + "\" is not an object");
    return *it;
}

}  // namespace

std::optional<ItemList> TemplateDocuments::ParseTemplates(const Json& array,
                                                          const std::string& where,
                                                          std::string* error,
                                                          std::vector<std::string>* refused) {
    return JsonReader::Guard(error, [&] { return Templates(array, where, refused); });
}

std::optional<ItemList> TemplateDocuments::ParseSection(const Json& document,
                                                        const std::string& section,
                                                        std::string* error,
                                                        std::vector<std::string>* refused) {
    return JsonReader::Guard(error, [&] {
        // The built-in list holds "Item" at the top; the sections hold it inside.
        if (section.empty() && !document.is_object()) Fail("the document is not a JSON object");
        // Both arms are references, so nothing is copied here. Section checks for an object
        // itself, which is why just the unnamed case needs the check above.
        const Json& holder = section.empty() ? document : Section(document, section);
        const std::string where = section.empty() ? "Item" : section + ".Item";
        return Templates(Required(holder, "Item", section.empty() ? "the list" : section), where,
                         refused);
    });
}

// The order of the groups is kept, since GroupForDraw adds up the percents in that order.
std::optional<std::vector<TemplateDocuments::Group>> TemplateDocuments::ParsePolicy(
    const Json& document, std::string* error) {
    return JsonReader::Guard(error, [&] {
        const Json& policy = Required(Section(document, "Test"), "Policy", "Test");
        if (!policy.is_array()) Fail("Test.Policy is not an array");
        std::vector<Group> groups;
        for (size_t i = 0; i < policy.size(); ++i) {
            const std::string at = "Test.Policy[" + std::to_string(i) + "]";
            if (!policy[i].is_object()) Fail(at + " is not an object");
            groups.push_back({TextOf(Required(policy[i], "name", at)),
                              WholeNumber(Required(policy[i], "percent", at), at + ".percent")});
        }
        return groups;
    });
}

// With percents 30, 30, 40 the running sums are 30, 60, 100. A draw of 45 picks the second group,
// as 30 < 45 <= 60; a draw of 30 still picks the first. With 20 and 30, a draw of 80 is reached by
// no sum and gives "GroupA".
std::string TemplateDocuments::GroupForDraw(const std::vector<Group>& groups, int draw) {
    std::string chosen;
    int64_t sum = 0;  // no list of int percents can overflow it
    for (size_t k = 0; k < groups.size(); ++k) {
        const int64_t before = sum;
        sum += groups[k].percent;
        // The k == 0 case lets a draw of 0 pick the first group, since the sum before it is 0 and
        // not below the draw.
        if (sum >= draw && (k == 0 || before < draw)) chosen = groups[k].name;
    }
    return chosen.empty() ? "GroupA" : chosen;
}

std::optional<ItemList> TemplateDocuments::ParseGroup(const Json& document,
                                                      const std::string& group, std::string* error,
                                                      std::vector<std::string>* refused) {
    // A group that the policy names but that has no array under "Test" is an error, not an empty
    // list.
    return JsonReader::Guard(error, [&] {
        const Json& test = Section(document, "Test");
        auto it = test.find(group);
        if (it == test.end()) Fail("Test: the group array \"" + group + "\" is missing");
        return Templates(*it, "Test." + group, refused);
    });
}

OrderedJson TemplateDocuments::RecordJson(const ItemData& item) {
    OrderedJson record;
    record["picName"] = item.picName;
    record["templateType"] = static_cast<int32_t>(item.templateType);
    record["index"] = item.index;
    record["thumbnailpath"] = item.thumbnailpath;
    record["activeTime"] = item.activeTime;
    record["isNew"] = item.isNew;
    record["isTomorrow"] = item.isTomorrow;
    record["canShow"] = item.canShow;
    // Going through text stores the double nearest to the written decimal. Widening the float
    // directly would bring its binary tail along: 0.1f becomes 0.10000000149011612.
    record["process"] = std::stod(NumberText::Float(item.process));
    record["templateVideo"] = item.templateVideo;
    return record;
}

// More lenient than Templates: absent fields are no error here, but an entry that is not an object
// still fails the whole read.
std::optional<ItemList> TemplateDocuments::ReadRecords(const Json& array, const std::string& where,
                                                       std::string* error) {
    return JsonReader::Guard(error, [&] {
        ItemList list;
        for (size_t i = 0; i < array.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            const Json& r = array[i];
            if (!r.is_object()) Fail(at + " is not an object");
            auto item = std::make_shared<ItemData>();
            // Fields a record lacks keep their defaults, as the writer's own reader does.
            auto text = [&](const char* key) {
                return r.contains(key) ? TextOf(r.at(key)) : std::string();
            };
            // A flag that is absent or not a boolean counts as false.
            auto flag = [&](const char* key) {
                return r.contains(key) && r.at(key).is_boolean() && r.at(key).get<bool>();
            };
            // An absent name becomes an empty string, which then goes through the PicNameProblem
            // check below like any other name.
            item->picName = text("picName");
            if (r.contains("templateType"))
                item->templateType = static_cast<TemplateType>(
                    WholeNumber(r.at("templateType"), at + ".templateType"));
            if (r.contains("index")) item->index = WholeNumber(r.at("index"), at + ".index");
            item->thumbnailpath = text("thumbnailpath");
            item->activeTime = text("activeTime");
            item->isNew = flag("isNew");
            item->isTomorrow = flag("isTomorrow");
            item->canShow = flag("canShow");
            // A value that is not a number is passed over, and the item keeps its default
            // progress.
            if (r.contains("process") && r.at("process").is_number())
                item->process = r.at("process").get<float>();
            item->templateVideo = text("templateVideo");
            if (const std::string problem = PicNameProblem(item->picName); !problem.empty()) {
                Log::Warning("the stored template ", at, " is dropped: ", problem);
                continue;
            }
            list.push_back(std::move(item));
        }
        return list;
    });
}

// The list goes in as a string, so the file is JSON that holds escaped JSON. ReadDatabaseText
// therefore has to parse twice.
std::string TemplateDocuments::DatabaseText(const ItemList& list) {
    OrderedJson file;
    file["BuildIn"] = JsonHelper::ToJson(list);
    return JsonText::Write(file);
}

std::optional<ItemList> TemplateDocuments::ReadDatabaseText(std::string_view text,
                                                            std::string* error) {
    std::string parseError;
    auto json = JsonText::Parse(text, &parseError);
    if (!json || !json->is_object()) {
        // Reaching this with json set means the text parsed but holds something else, such as an
        // array; parseError has a meaning just in the other case.
        if (error)
            *error = json ? "the database is not a JSON object" : "not JSON (" + parseError + ")";
        return std::nullopt;
    }
    auto buildIn = json->find("BuildIn");
    if (buildIn == json->end() || !buildIn->is_string()) {
        if (error) *error = "the key \"BuildIn\" is missing or does not hold the list as text";
        return std::nullopt;
    }
    // The inner error is kept apart so that it can be prefixed with "BuildIn: ", which tells a
    // fault in the nested list from one in the outer file.
    std::string inner;
    auto list = JsonHelper::FromJson(buildIn->get<std::string>(), &inner);
    if (!list && error) *error = "BuildIn: " + inner;
    return list;
}

}  // namespace sparvo
