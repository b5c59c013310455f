/*
 * Turns one flat list of templates into the content server's JSON documents and writes them, with
 * renamed copies of the configuration files, into one folder under the root. Items filters the
 * list by serving (and by group for tests), so ListDocument and PoolDocument are sets of filtered
 * passes over the same input, and built-in templates reach neither. Write makes the folder first,
 * then the documents, then the copies, and stops at the first failure; what was written before it
 * stays.
 */
#include "ServerTree.h"

#include <algorithm>
#include <utility>

#include "platform/storage/Files.h"

namespace sparvo::author {

namespace {

const std::pair<const char*, Serving> kServings[] = {
    {"builtin", Serving::BuiltIn}, {"recommend", Serving::Recommend}, {"misc", Serving::Misc},
    {"special", Serving::Special}, {"test", Serving::Test},           {"pool", Serving::Pool}};

// The shipped configuration copies and the names they are served under.
const std::pair<const char*, const char*> kConfigurations[] = {
    {"Android_Config.json", "remoteconfig-android-cn-v2.json"},
    {"Android_FCM_Config.json", "anti_addiction_v20220830.json"},
    {"AB_Test_CN.json", "sparvo-abtest-android-cn.json"}};

// Both lists carry the same keys: templateVideo is present but empty unless the caller asks for
// the video list and the template has a video.
OrderedJson TemplateObject(const ServedTemplate& t, size_t index, bool videoList) {
    return {{"picName", t.picName},
            {"templateType", t.reward ? 1 : 0},
            {"index", index},
            {"thumbnailpath", std::string("images/") + t.picName},
            {"activeTime", t.activeTime},
            {"templateVideo", videoList && t.video ? "1" : ""}};
}

OrderedJson Items(const std::vector<ServedTemplate>& templates, Serving serving,
                  const std::string& group, bool videoList) {
    OrderedJson items = OrderedJson::array();
    for (const ServedTemplate& t : templates) {
        // The group is compared for Test templates only; the other sections pass an empty one.
        if (t.serving != serving || (serving == Serving::Test && t.group != group)) continue;
        // The index counts from 1 within this result, not within the input: if only the first and
        // fourth templates match, they get 1 and 2.
        items.push_back(TemplateObject(t, items.size() + 1, videoList));
    }
    return items;
}

bool WriteJson(const std::filesystem::path& file, const OrderedJson& document, std::string& error) {
    return Files::WriteAtomic(file, document.dump(1) + "\n", &error);
}

}  // namespace

// The match is exact, and serving is left untouched when the answer is false.
bool ServerTree::ReadServing(const std::string& text, Serving& serving) {
    for (const auto& [name, value] : kServings) {
        if (text == name) {
            serving = value;
            return true;
        }
    }
    return false;
}

OrderedJson ServerTree::ListDocument(const std::vector<ServedTemplate>& templates,
                                     const Json& policy, bool videoList) {
    OrderedJson test;
    test["Policy"] = OrderedJson::parse(policy.dump());
    // Each policy group gets its own key beside "Policy", with an empty array when no template
    // names it. Templates whose group is not in the policy are left out, and an entry without a
    // "name" throws.
    for (const Json& group : policy)
        test[group.at("name").get<std::string>()] =
            Items(templates, Serving::Test, group.at("name").get<std::string>(), videoList);
    OrderedJson list;
    list["Test"] = test;
    list["Special"]["Item"] = Items(templates, Serving::Special, "", videoList);
    list["Recommend"]["Item"] = Items(templates, Serving::Recommend, "", videoList);
    list["Misc"]["Item"] = Items(templates, Serving::Misc, "", videoList);
    return list;
}

OrderedJson ServerTree::PoolDocument(const std::vector<ServedTemplate>& templates) {
    OrderedJson pool;
    pool["Template"]["Item"] = Items(templates, Serving::Pool, "", false);
    return pool;
}

bool ServerTree::Write(const std::filesystem::path& root, const std::filesystem::path& assets,
                       const std::vector<ServedTemplate>& templates, const Json& policy,
                       std::string& error) {
    const std::filesystem::path documents = root / kDocumentsFolder;
    if (!Files::EnsureFolder(documents)) {
        error = "the folder " + documents.string() + " cannot be made";
        return false;
    }
    const OrderedJson list = ListDocument(templates, policy, false);
    // The chain stops at the first file that fails, so error keeps that file's reason. The first
    // two files have the same content; the third differs only in templateVideo.
    const bool written = WriteJson(documents / "kestrova-template.json", list, error) &&
                         WriteJson(documents / "kestrova-template-cn.json", list, error) &&
                         WriteJson(documents / "sparvo-template-cn-video.json",
                                   ListDocument(templates, policy, true), error) &&
                         WriteJson(documents / "sparvo-template-pool-android-cn.json",
                                   PoolDocument(templates), error);
    if (!written) return false;
    return std::all_of(
        std::begin(kConfigurations), std::end(kConfigurations), [&](const auto& configuration) {
            auto text = Files::ReadText(assets / configuration.first, &error);
            return text && Files::WriteAtomic(documents / configuration.second, *text, &error);
        });
}

}  // namespace sparvo::author
