/*
 * Sets up the process's single start-up loader and turns template documents into item lists. Awake
 * settles which instance stays, then Start fills in the paths and addresses and launches LoadData.
 * The parsing methods leave the format to TemplateDocuments and return nothing on failure, passing
 * on the error pointer for the reason. The "Test" section takes a detour through the player's
 * stored group, so parsing it can write preferences.
 */
#include "catalog/SplashDownload.h"

#include "catalog/InitPref.h"
#include "catalog/TemplateDocuments.h"
#include "catalog/UserGroupReport.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"

namespace sparvo {

void SplashDownload::Awake() {
    if (SplashDownload* running = Instance(); running && running != this) {
        world().Destroy(gameObject());  // one loader per process
        return;
    }
    QoSingleMono<SplashDownload>::Awake();
    world().DontDestroyOnLoad(gameObject());
    // A copy, so InitPref must have set its address before this runs; a later change there is not
    // seen here.
    updateUrl = InitPref::updateUrl;
}

void SplashDownload::Start() {
    // A duplicate must not overwrite the static paths or launch a second LoadData.
    if (Instance() != this) return;
    if (dataFolder.empty())  // a world with no data folder keeps its catalog in memory only
        Log::Warning("the start-up loader has no data folder; the catalog is not kept");
    // An empty folder joined with ".db" would give a relative path in the working directory, so
    // the path is left empty instead.
    localDatabasePath = dataFolder.empty() ? "" : dataFolder / ".db";
    localDatabasePath_new = dataFolder.empty() ? "" : dataFolder / "randomItems_has.txt";
    templateListVideo_URL = assetServer + "/resource/video/sparvo/template_list_video/";
    StartRoutine(LoadData());
}

std::optional<ItemList> SplashDownload::ParseItemsData(const Json& list, std::string* error) const {
    return TemplateDocuments::ParseTemplates(list, "Item", error);
}

std::optional<ItemList> SplashDownload::ParseData(const Json& document, const std::string& section,
                                                  std::string* error) const {
    if (section == "Test") return ParseTestData(document, error);
    return TemplateDocuments::ParseSection(document, section, error);
}

std::optional<ItemList> SplashDownload::ParseTestData(const Json& document,
                                                      std::string* error) const {
    // The policy is read even when a group is stored, so a document without a readable one gives
    // nothing.
    auto groups = TemplateDocuments::ParsePolicy(document, error);
    if (!groups) return std::nullopt;
    std::string group = PlayerPrefs::GetString("GroupName");
    // Once stored, a group is reused without a new draw or report, even if the policy's shares
    // change later.
    if (group.empty()) {
        const int draw = groupDraw ? groupDraw() : Random::Range(0, 101);
        group = TemplateDocuments::GroupForDraw(*groups, draw);
        PlayerPrefs::SetString("GroupName", group);
        PlayerPrefs::Save();
        world().Use<UserGroupReport>().ReportUserGroup(group);
    }
    Log::Info("------GroupName-----", group);
    return TemplateDocuments::ParseGroup(document, group, error);
}

std::optional<ItemList> SplashDownload::LoadResourceItems(std::string* error) const {
    return ReadBuiltInList(resources, error);
}

std::optional<ItemList> SplashDownload::ReadBuiltInList(const Resources* shipped,
                                                        std::string* error) {
    // A null `shipped` ends in the same error as a missing list.
    auto text = shipped ? shipped->LoadText("data") : std::nullopt;
    if (!text) {
        if (error) *error = "the built-in list \"data\" is missing";
        return std::nullopt;
    }
    std::string parseError;
    auto json = JsonText::Parse(*text, &parseError);
    if (!json) {
        if (error) *error = "the built-in list is not JSON (" + parseError + ")";
        return std::nullopt;
    }
    return TemplateDocuments::ParseSection(*json, "", error);
}

}  // namespace sparvo
