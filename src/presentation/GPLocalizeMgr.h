#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/QoSingleMono.h"
#include "presentation/Texts.h"

namespace sparvo {

// The interface texts of the player's language, read from the shipped tab-separated tables
// ("MultiLanguage"), answering lookups by id for the whole process. A second manager destroys
// itself as it wakes.
class GPLocalizeMgr : public QoSingleMono<GPLocalizeMgr>, public Texts {
public:
    std::vector<std::string> langFileNames;
    std::unordered_map<std::string, std::string> localizedText;
    bool isReady = false;
    std::string missingTextString;          // the answer for an unknown id
    std::filesystem::path resourcesFolder;  // where the tables ship

    static GPLocalizeMgr* instance() { return Instance(); }

    void Awake() override;
    void OnDestroy() override;

    // The text of `key`; missingTextString (and one warning per id) when there is none.
    std::string GetLocalizedValue(const std::string& key) const;
    bool GetIsReady() const { return isReady; }
    // Reads every table in the column of `langString`.
    void LoadLocalizedText(const std::string& langString);
    void AddLocalFile(const std::string& langFileName, const std::string& langString);

    std::string Localize(const std::string& id) const override { return GetLocalizedValue(id); }

    // The table language of a system language name: "Chinese" for any Chinese, else "English".
    static std::string TableLanguage(std::string_view systemLanguage);

private:
    bool duplicate_ = false;
    mutable std::set<std::string> warnedIds_;
};

}  // namespace sparvo
