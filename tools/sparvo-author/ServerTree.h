#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/codec/Json.h"

namespace sparvo::author {

// Where a picture of the manifest goes: into the shipped built-in list, or to the content server
// in one of the sections of the day's documents.
enum class Serving { BuiltIn, Recommend, Misc, Special, Test, Pool };

// One template the content server lists.
struct ServedTemplate {
    std::string picName;
    bool reward = false;
    Serving serving = Serving::Recommend;
    std::string group;       // the A/B group of a test template
    std::string activeTime;  // the day a special template joins the catalog, MM/dd/yyyy
    bool video = false;      // a preview video is on the asset server
};

// The content and asset servers' files under ROOT at the paths the game asks for:
// the list document (and its "-cn.json" and video-list twins), the pool document, the three
// configuration documents copied from the shipped ones in `assets`, and the folder of the
// templates' thumbnails and documents.
class ServerTree {
public:
    static constexpr const char* kDocumentsFolder = "resource/file/sparvo-coloring";
    static constexpr const char* kImagesFolder = "resource/sparvo/test/images";

    // "builtin", "recommend", "misc", "special", "test" or "pool"; false for anything else.
    static bool ReadServing(const std::string& text, Serving& serving);

    // Writes every document; false, with the reason, when one cannot be written.
    static bool Write(const std::filesystem::path& root, const std::filesystem::path& assets,
                      const std::vector<ServedTemplate>& templates, const Json& policy,
                      std::string& error);

    static OrderedJson ListDocument(const std::vector<ServedTemplate>& templates,
                                    const Json& policy, bool videoList);
    static OrderedJson PoolDocument(const std::vector<ServedTemplate>& templates);
};

}  // namespace sparvo::author
