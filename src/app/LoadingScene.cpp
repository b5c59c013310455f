/*
 * Lays out the loading canvas and hangs a starter component on its panel, which sets up the
 * long-lived services. The starter first settles the launch options and the settings, then copies
 * folders, server names and pointers from them into each service it makes. Most services are
 * looked up before they are made, so a second pass through this scene finds the kept ones and
 * leaves them as they are. The texts are bound to string identifiers rather than fixed words.
 */
#include "app/LoadingScene.h"

#include "app/BuildServices.h"
#include "app/BuildAdverts.h"
#include "app/GameChoices.h"
#include "app/LaunchOptions.h"
#include "catalog/InitPref.h"
#include "catalog/ResMgr.h"
#include "catalog/SplashDownload.h"
#include "catalog/screens/SplashScreenUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/host/DeviceInfo.h"
#include "platform/net/WebClient.h"
#include "platform/storage/Settings.h"
#include "platform/ui/SceneUi.h"
#include "platform/ui/Text.h"
#include "presentation/GPLocalizeMgr.h"
#include "presentation/MultiLanguage.h"
#include "services/AdsManager.h"
#include "services/AndroidConfig.h"

namespace sparvo {

namespace {

using namespace scene_ui;

const Color kBackground{0.09f, 0.1f, 0.14f, 1};
const Color kNotice{0.62f, 0.66f, 0.75f, 1};

// A service object of its own, kept across scene loads.
template <typename T>
T& KeptService(World& world, const char* name) {
    GameObject& object = world.CreateObject(name);
    world.DontDestroyOnLoad(object);
    return object.AddComponent<T>();
}

// Creates each process-wide service once, in the order they read each other.
class LoadingStarter : public Behaviour<LoadingStarter> {
public:
    void Awake() override {
        World& w = world();
        LaunchOptions& launch = w.Service<LaunchOptions>();
        // This comes before the services, because the text folder and the resources pointers
        // handed out below are taken from these options.
        launch.FindResourcesWhenUnset();
        const Settings* settings = w.Provided<Settings>();
        const Settings defaults;
        // Without provided settings a default-constructed set stands in, so the lookups below need
        // no null check. That set is local and ends with this call.
        const Settings& s = settings ? *settings : defaults;
        WebClient* web = w.Provided<WebClient>();
        if (!GPLocalizeMgr::Instance()) {
            GPLocalizeMgr& texts = KeptService<GPLocalizeMgr>(w, "GPLocalizeMgr");
            // The folder is set before the table is loaded, and the table's language follows from
            // the "language" setting.
            texts.resourcesFolder = launch.folders.resources;
            texts.LoadLocalizedText(GPLocalizeMgr::TableLanguage(
                DeviceInfo::SystemLanguage(s.GetString("language"))));
        }
        BuildServices(w);
        if (!AdsManager::Instance()) {
            KeptService<AdsManager>(w, "AdsManager");
            AdsManager::InitAds();
        }
        BuildAdverts(w, s);
        if (!AndroidConfig::Instance()) {
            AndroidConfig& config = KeptService<AndroidConfig>(w, "AndroidConfig");
            config.webClient = web;
            // The service keeps a pointer into the launch options rather than a copy, so the
            // options must outlive it.
            config.resources = &launch.resources;
            config.dataFolder = launch.folders.data;
            config.SetContentServer(s.GetString("contentServer"));
        }
        if (!w.FindObjectOfType<GameChoices>()) KeptService<GameChoices>(w, "GameChoices");
        if (!ResMgr::Instance()) {
            ResMgr& res = KeptService<ResMgr>(w, "ResMgr");
            res.folders = launch.folders;
            res.urlPrefix = ResMgr::UrlPrefixFor(s.GetString("assetServer"));
            res.webClient = web;
        }
        // Unlike the kept services, this component sits on the scene's own object and is added
        // without a lookup, so each load of the scene gets its own.
        gameObject().AddComponent<InitPref>();
        if (!SplashDownload::Instance()) {
            SplashDownload& loader = KeptService<SplashDownload>(w, "SplashDownload");
            loader.resources = &launch.resources;
            loader.dataFolder = launch.folders.data;
            loader.assetServer = s.GetString("assetServer");
        }
    }
};

}  // namespace

void BuildLoadingScene(World& world) {
    GameObject& canvas = CanvasObject(world, "LoadingCanvas");
    GameObject& panel = Panel(world, "Loading", canvas.transform(), kBackground);
    MultiLanguage::Show(
        Label(world, panel.transform(), "", 90, {0.5f, 0.5f}, {0, 160}, {1000, 300}),
        "ID_GAME_NAME");
    MultiLanguage::Show(
        Label(world, panel.transform(), "", 48, {0.5f, 0.5f}, {0, -120}, {900, 100}),
        "ID_LOADING");
    SplashScreenUI& splash = panel.AddComponent<SplashScreenUI>();
    Text& notice = Label(world, panel.transform(), "", 30, {0.5f, 0}, {0, 190}, {1000, 120});
    MultiLanguage::Show(notice, "ID_HEALTH_NOTICE");
    notice.color = kNotice;
    Text& warning = Label(world, panel.transform(), "", 30, {0.5f, 0}, {0, 110}, {1000, 60});
    MultiLanguage::Show(warning, "ID_AGE_NOTICE");
    warning.color = kNotice;
    // Both notice objects are handed over before ShowFcm is called, so that the call finds them
    // set.
    splash.fcmText = &notice.gameObject();
    splash.anti_warning = &warning.gameObject();
    splash.ShowFcm(false);
    panel.AddComponent<LoadingStarter>();
}

}  // namespace sparvo
