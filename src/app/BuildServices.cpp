/*
 * Makes the services that last for the whole run and connects the game scene's panels to them.
 * BuildServices checks for an existing instance before it makes one, so it can run again without
 * doubling them. BuildServicePanels runs per game scene and stores functions that build a panel
 * when it is asked for, on a canvas above the screens. The regulation outlives that canvas, so
 * these functions hold weak references and give null once the canvas is gone. BuildServices has to
 * come first for the regulation to get its panels.
 */
#include "app/BuildServices.h"

#include "app/LaunchOptions.h"
#include "catalog/screens/WarningPanel.h"
#include "platform/backend/desktop/Browser.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/net/WebClient.h"
#include "platform/storage/Settings.h"
#include "platform/ui/SceneUi.h"
#include "services/AntiAddictionMgr.h"
#include "services/CertifictionPanel.h"
#include "services/CommentGuide.h"
#include "services/CommentManager.h"
#include "services/CommonUtils.h"
#include "services/CompliancePages.h"
#include "services/ContactPanelUI.h"
#include "services/KeyEventMgr.h"
#include "services/PageOpener.h"
#include "services/ServicePanels.h"
#include "services/SettingsServices.h"
#include "services/TrackThinkEvent.h"
#include "services/UserLevel.h"

namespace sparvo {

namespace {

constexpr int kServiceCanvasOrder = 500;  // over the screens, under the host's adverts

// Opens pages with the desktop's browser, for as long as it lives.
class DesktopPages : public Behaviour<DesktopPages>, public PageOpener {
public:
    // Registered under the interface, so callers ask the world for a PageOpener and need not know
    // about the desktop's browser.
    void Awake() override { world().Provide<PageOpener>(*this); }
    void OnDestroy() override { world().Withdraw<PageOpener>(*this); }
    bool OpenUrl(const std::string& url) override {
        if (Browser::OpenUrl(url)) return true;
        Log::Warning("the page could not be opened: ", url);
        return false;
    }
};

// Makes a named object that survives scene loads and returns its new component. It does not look
// for an existing one, so callers check first.
template <typename T>
T& Kept(World& world, const char* name) {
    GameObject& object = world.CreateObject(name);
    world.DontDestroyOnLoad(object);
    return object.AddComponent<T>();
}

// Reads from the provided Settings, or from a default-constructed one when the world has none.
std::string Setting(World& world, const char* key) {
    const Settings* settings = world.Provided<Settings>();
    if (settings) return settings->GetString(key);
    static const Settings defaults;
    return defaults.GetString(key);
}

}  // namespace

void BuildServices(World& world) {
    // This one is looked up by type in the world, as DesktopPages keeps no instance of its own.
    if (!world.FindObjectOfType<DesktopPages>()) Kept<DesktopPages>(world, "Pages");
    if (!TrackThinkEvent::Instance()) Kept<TrackThinkEvent>(world, "TrackThinkEvent");
    if (!UserLevel::Instance()) Kept<UserLevel>(world, "UserLevel");
    // Null when the world provides no client, and passed on as null to the services below.
    WebClient* web = world.Provided<WebClient>();
    if (!KeyEventMgr::Instance()) {
        // Built by hand and not with Kept, which would wake the component before its fields could
        // be set.
        GameObject& object = world.CreateObject("KeyEventMgr");
        world.DontDestroyOnLoad(object);
        object.SetActive(false);  // its fields are set before it wakes
        KeyEventMgr& keys = object.AddComponent<KeyEventMgr>();
        keys.webClient = web;
        if (LaunchOptions* launch = world.FindService<LaunchOptions>())
            keys.dataFolder = launch->folders.data;
        keys.SetContentServer(Setting(world, "contentServer"));
        object.SetActive(true);
    }
    if (!AntiAddictionMgr::Instance()) {
        AntiAddictionMgr& regulation = Kept<AntiAddictionMgr>(world, "AntiAddictionMgr");
        regulation.webClient = web;
        regulation.timeServer = Setting(world, "timeServer");
    }
}

void BuildServicePanels(World& world) {
    GameObject& canvas = scene_ui::CanvasObject(world, "ServiceCanvas", kServiceCanvasOrder);
    // The functions below can be called after this scene is gone, so they hold the canvas weakly
    // and check it before they build anything.
    Ref<Transform> over(canvas.transform());
    // A plain pointer, used in the functions below only after the canvas is known to be alive.
    World* w = &world;
    const std::string feedbackUrl = Setting(world, "feedbackUrl");

    CommentManager& comments = world.CreateObject("CommentManager").AddComponent<CommentManager>();
    // Makes the guide on request. The address was read when the scene was built, so a later change
    // of the setting does not reach it.
    comments.commentGuide = [w, over, feedbackUrl]() -> CommentGuide* {
        Transform* parent = over.Get();
        return parent ? &ServicePanels::RatingGuide(*w, *parent, feedbackUrl) : nullptr;
    };

    SettingsServices& settings =
        world.CreateObject("SettingsServices").AddComponent<SettingsServices>();
    // Copied into the function below, so the three values are fixed at this point.
    const CompliancePages pages{Setting(world, "policyServer"), Setting(world, "contentServer"),
                                CommonUtils::GetChannelName()};
    settings.compliancePanel = [w, over, pages]() -> WarningPanel* {
        Transform* parent = over.Get();
        return parent ? &ServicePanels::Compliance(*w, *parent, pages) : nullptr;
    };
    settings.contactForm = [w, over]() -> ContactPanelUI* {
        Transform* parent = over.Get();
        return parent ? &ServicePanels::ContactForm(*w, *parent) : nullptr;
    };

    AntiAddictionMgr* regulation = AntiAddictionMgr::Instance();
    // The rating guide, compliance panel and contact form are already connected here. Without a
    // regulation just the certification panel and the play-time notice are left out.
    if (!regulation) return;
    ServicePanels::CertificationSettings certification{
        .serviceUrl = Setting(world, "certificationServer"),
        .signingKey = Setting(world, "certificationSigningKey"),
        .packageName = Setting(world, "packageName"),
        .bypassName = Setting(world, "certificationBypassName"),
        .policyUrl = Setting(world, "certificationPolicyUrl")};
    WebClient* web = world.Provided<WebClient>();
    // The function is stored inside the regulation it refers to, and the weak reference keeps it
    // from relying on that owner being alive.
    Ref<AntiAddictionMgr> regulationRef(*regulation);
    // Replaces the function a former game scene left in the kept regulation, whose canvas is gone
    // by now.
    regulation->cetifictionPrefeb = [w, over, certification, web,
                                     regulationRef]() -> CertifictionPanel* {
        Transform* parent = over.Get();
        AntiAddictionMgr* r = regulationRef.Get();
        if (!parent || !r) return nullptr;
        CertifictionPanel& panel =
            ServicePanels::Certification(*w, *parent, certification, r->Window());
        panel.webClient = web;
        return &panel;
    };
    // Follows the same rule as the certification panel: null when either the canvas or the
    // regulation is gone.
    regulation->warningPrefeb = [w, over, regulationRef]() -> WarningPanel* {
        Transform* parent = over.Get();
        AntiAddictionMgr* r = regulationRef.Get();
        if (!parent || !r) return nullptr;
        return &ServicePanels::PlayTimeNotice(*w, *parent, r->Window());
    };
}

}  // namespace sparvo
