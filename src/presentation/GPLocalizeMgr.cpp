/*
 * Collects the texts of one language in a single map and answers lookups from it. Awake registers
 * the manager as the world's Texts but reads no table itself, so LoadLocalizedText has to run
 * before lookups can find its texts.
 */
#include "presentation/GPLocalizeMgr.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/storage/Resources.h"
#include "presentation/LocalizedTable.h"
#include "presentation/Utils.h"

namespace sparvo {

void GPLocalizeMgr::Awake() {
    langFileNames.push_back("MultiLanguage");
    if (GPLocalizeMgr* first = Instance(); first && first != this) {
        // Makes OnDestroy skip withdrawing a service that this instance never provided, as it
        // returns before Provide.
        duplicate_ = true;
        Log::Warning("a second localization manager destroys itself");
        world().Destroy(*this);
        return;
    }
    QoSingleMono<GPLocalizeMgr>::Awake();
    isReady = false;
    world().Provide<Texts>(*this);
}

void GPLocalizeMgr::OnDestroy() {
    if (!duplicate_) world().Withdraw<Texts>(*this);
}

std::string GPLocalizeMgr::GetLocalizedValue(const std::string& key) const {
    if (auto found = localizedText.find(key); found != localizedText.end()) return found->second;
    // The insert succeeds once per id, so a missing text is logged once until the next load clears
    // the set.
    if (warnedIds_.insert(key).second) Log::Warning("there is no text for the id ", key);
    return missingTextString;
}

void GPLocalizeMgr::LoadLocalizedText(const std::string& langString) {
    localizedText.clear();
    warnedIds_.clear();
    // The tables share one map in which the first text of an id stays, so an earlier file name
    // wins over a later one.
    for (const std::string& name : langFileNames) AddLocalFile(name, langString);
    isReady = true;
    Log::Info("texts in ", langString, ": ", localizedText.size());
}

void GPLocalizeMgr::AddLocalFile(const std::string& langFileName, const std::string& langString) {
    const std::optional<std::string> table = Resources(resourcesFolder).LoadText(langFileName);
    if (!table) {
        Log::Warning("there is no text table ", langFileName);
        return;
    }
    LocalizedTable::Add(langFileName, *table, langString, localizedText);
}

std::string GPLocalizeMgr::TableLanguage(std::string_view systemLanguage) {
    return Utils::IsChinese(systemLanguage) ? "Chinese" : "English";
}

}  // namespace sparvo
