#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "catalog/ItemDatabase.h"
#include "platform/codec/Json.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneLoadOperation.h"
#include "platform/host/Clock.h"

namespace sparvo {

class Resources;
class WebClient;

// The start-up loader: decides whether today's template documents are fetched, fetches them,
// merges them into the stored catalog once a day, keeps the catalog files and then lets the game
// scene in, behind a splash advert when the advert policy asks for one. It lives for the whole
// process: the gallery asks it for preview videos.
class SplashDownload : public QoSingleMono<SplashDownload> {
public:
    ItemDatabase remoteItems, lastItems, remoteItems_all, remoteItems_has;
    std::string updateUrl;
    // The catalog ".db" and the handed-out pool "randomItems_has.txt" in the data folder.
    static inline std::filesystem::path localDatabasePath, localDatabasePath_new;
    std::string templateListVideo_URL;
    RoutineHandle StartWrite_TemplateListVideo;
    std::shared_ptr<SceneLoadOperation> loadSceneAsyncOperation;

    // Set before the loader starts.
    const Resources* resources = nullptr;
    std::filesystem::path dataFolder;
    std::string assetServer;  // base address of the preview videos
    int gameSceneIndex = 2;

    // The draw of the A/B group, 0 to 100; the game's random draw unless set.
    std::function<int()> groupDraw;
    // A position from 0 to n - 1 for the shuffle of the pool; the game's random draw unless set.
    std::function<int(int n)> positionDraw;

    void Awake() override;
    void Start() override;

    std::optional<ItemList> ParseItemsData(const Json& list, std::string* error = nullptr) const;
    std::optional<ItemList> ParseData(const Json& document, const std::string& section,
                                      std::string* error = nullptr) const;
    // The player's A/B group (drawn once and kept as "GroupName") and its test templates.
    std::optional<ItemList> ParseTestData(const Json& document, std::string* error = nullptr) const;
    // The built-in list "data".
    std::optional<ItemList> LoadResourceItems(std::string* error = nullptr) const;
    static std::optional<ItemList> ReadBuiltInList(const Resources* shipped,
                                                   std::string* error = nullptr);

    // Start-up ----------------------------------------------------------------------------------

    static int DaysFrom2000(const DateTime& time) { return time.DaysFrom2000(); }
    bool IsFirstDay();
    bool IsNeedLoadRemoteList();
    Routine LoadData();
    Routine LoadLocalDatabase();
    void LoadGameScence();
    void ShowSplash();
    void LoadNextScreen_Cover();
    // Downloads the preview video picName + ".mp4" into the data folder unless it is there.
    void LoadTemplateVideo(const std::string& VideoPicName);

    // The daily catalog update ------------------------------------------------------------------

    // Merges the parsed documents into the catalog, saves both catalog files and lets the game
    // scene load.
    void DailyUpdateTemplate();
    // The merge and the saves alone; false when the catalog could not be saved, in which case
    // no stored date, count or flag of the update moves, so the next start tries again.
    bool MergeAndSave();
    void AddSpecialItem();
    void AddNewItem(int count, TemplateType type);
    void AddRandomItem(int count, bool isFirst);
    ItemList RandomSort(const ItemList& list) const;
    void ClearBuildInItemNew();
    void UpdateDateAndCount();
    ItemDataPtr GetItem(const std::string& itemName) const;

private:
    // Preference writes of one update, made only once its catalog is saved.
    struct PendingWrites {
        bool testItemInited = false;
        bool firstEnter = false;
        bool dateAndCount = false;
        bool lastUpdateDate = false;
        std::string currentTemplate;
    };

    bool FetchFailed(const class WebRequest& request) const;
    std::string ListAddress();
    bool FillRemoteItems(const Json& list, const Json& pool);
    void ReleaseScene();
    void RequestSplash(bool firstLoadWithNetwork);
    // Asks the advert layer for the splash once per request; `firstLoadNote` is logged with it.
    void LoadSplash(const char* firstLoadNote);
    Routine ReleaseAfter(double seconds);
    Routine DownloadVideo(std::filesystem::path target, std::string url);
    void LoadStoredCatalog();
    void CommitWrites() const;
    WebClient* web() const;

    PendingWrites pending_;
    bool splashRequested_ = false;  // this start's splash was asked for
    bool splashAnswered_ = false;   // and it was shown or failed
};

}  // namespace sparvo
