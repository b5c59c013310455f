#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/PlayerSwitchConfig.h"
#include "platform/engine/QoSingleMono.h"
#include "services/AbTestDocument.h"

namespace sparvo {

class Resources;
class WebClient;

// The single holder of remotely tuned values. When it starts it fetches the remote
// configuration, the play-time regulation document and the A/B test document from the content
// server; each document comes from the server, else from its cache in the data folder, else from
// the copy shipped with the game, whichever is the first that reads as such a document. Other
// features read the fields below; until a document sets them they hold their defaults, and so
// adverts stay off (shouldShowADS) until the remote configuration has been read. The player's
// A/B groups are drawn once and kept in the preference store.
//
// One lives per process: a second one destroys its object when it wakes; the first is kept
// across scene loads, and gives the resource manager the values it draws the player's switches
// from (PlayerSwitchConfig) while it lives.
class AndroidConfig : public QoSingleMono<AndroidConfig> {
public:
    // Where a document in use came from.
    enum class Source { None, Server, Cache, BuiltIn };

    static constexpr std::string_view kConfigPath =
        "/resource/file/sparvo-coloring/remoteconfig-android-cn-v2.json";
    static constexpr std::string_view kFcmPath =
        "/resource/file/sparvo-coloring/anti_addiction_v20220830.json";
    static constexpr std::string_view kAbTestPath =
        "/resource/file/sparvo-coloring/sparvo-abtest-android-cn.json";
    static constexpr double kRequestTimeoutSeconds = 4;
    // No configuration document comes near this; a larger answer is refused.
    static constexpr size_t kMostDocumentBytes = 1u << 20;

    int enterGameAds = -1;
    int tipRewardNumber = 1;
    int magicWandRewardNumber = 1;
    int randomRewardNUmber = 2;
    int autoColor = -1;
    int sequinMat = -1;
    int showCommentFrequency = 0;
    int firstShowCommentTemplateNumber = 0;
    int cycleShowcommentTemplateNUmber = 0;
    int interstitailInterval = 30;
    bool shouldShowADS = false;
    int firstInShowADS = 0;
    int find_initialNUmber = 1;
    int brush_initialNUmber = 1;
    int first_initial_end_count = 30;
    int commentCompleteTemplateNumber_A = 4;
    int commentDays_A = 3;
    int commentShowCount_B = 5;
    int commentDays_B = 5;
    int commentCompleteTemplateNumber_B = 1;
    int commentShowRewarded = 2;
    int commentSequinSwitchCount = 2;
    bool commentTF = false;
    int grc_switch = 0;
    std::string grc_system;
    int splash_first = 0;
    std::string fcm_time;
    std::string url;
    std::string url_FCM;
    std::string fcmData;
    int CurFCMState = 1;
    std::string ab_testURL;
    int ab_0106_firstinterstial_a = 100, ab_0106_firstinterstial_b = 0;
    int ab_0208_sharetask_a = 0, ab_0208_sharetask_b = 100;
    int ab_0325_textureunlock_a = 0, ab_0325_textureunlock_b = 100;
    int ab_0326_splashAds_a = 0, ab_0326_splashAds_b = 100;
    int ab_0510_videolist_a = 0, ab_0510_videolist_b = 100;
    AbWeights ab_0106_firstinterstial_Dic;
    AbWeights ab_0208_sharetask_Dic;
    AbWeights ab_0325_textureunlock_Dic;
    AbWeights ab_0326_splashAds_Dic;
    AbWeights ab_0510_videolist_Dic;

    // Set where the component is made, before it starts. Without a web client the server is not
    // asked; without a data folder nothing is cached; without resources there is no shipped copy.
    WebClient* webClient = nullptr;
    const Resources* resources = nullptr;
    std::filesystem::path dataFolder;
    double requestTimeoutSeconds = kRequestTimeoutSeconds;
    // The player's draw, 0 to 99; the game's random draw unless set.
    std::function<int()> randomDraw;

    // The loading screen's play-time notice as the rules last decided it (nothing until one
    // has); each decision goes to SplashScreenUI.ShowFcm.
    std::optional<bool> fcmNoticeShown;

    Source configSource = Source::None;
    Source fcmSource = Source::None;
    Source abTestSource = Source::None;
    // True once each of the three documents has been applied or given up on.
    bool documentsSettled() const { return settled_ == 3; }

    // The three addresses on a content server: its base address (the setting "contentServer")
    // followed by each document's path.
    void SetContentServer(std::string_view baseAddress);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The three fetches, each a routine: server, else cache, else the shipped copy.
    Routine RequestConfigData();
    Routine RequestFCM_Data();
    Routine LoadAB_TestBase();

    // Applies a remote configuration document whole; false, with why, when it is none.
    bool ReadJson(const std::string& data, std::string* error = nullptr);
    // Applies fcmData: the regulation state of this channel and the notice.
    void CheckFCMState();
    // The notice rule of fcm_time: always shown on "Taptap"; otherwise shown once the time has
    // passed, left as it is before.
    void CheckShowFcmIcon(const std::string& fcmTime);
    // True while the local time is not later than the date and time (false when it does not
    // read as one).
    static bool IsTargetBefore(const std::string& targetDate);
    // Applies an A/B document whole, and draws the groups when they have not been drawn.
    bool ReadAB_test_json(const std::string& data, std::string* error = nullptr);
    // Draws 0 to 99 once, keeps it under "RandTotal", reports and keeps each test's group.
    void RandTotal();
    static std::string AnalysisAbTest(const AbWeights& dic, int rand);

private:
    struct Document;
    static const Document& RemoteConfiguration();
    static const Document& PlayTimeRegulation();
    static const Document& AbTests();

    Routine Fetch(const Document& document, std::string address);
    bool Apply(const Document& document, const std::string& text, Source from);
    bool ApplyFcmData(const std::string& data, std::string* error);
    void UseCacheOrShipped(const Document& document);
    void WriteCache(const Document& document, const std::string& text) const;
    void ShowFcmNotice(bool shown);
    int DrawFrom0To99() const;
    // A text for the log: the data folder, which may name the player's account, left out.
    std::string Private(std::string text) const;

    // The first-run values of the resource manager's switches, read from the instance that
    // registered them.
    struct SwitchValues : PlayerSwitchConfig {
        const AndroidConfig* config = nullptr;
        int enterGameAds() const override { return config->enterGameAds; }
        int sequinMat() const override { return config->sequinMat; }
        int autoColor() const override { return config->autoColor; }
        int firstInShowADS() const override { return config->firstInShowADS; }
    };

    SwitchValues switchValues_;
    bool duplicate_ = false;
    int settled_ = 0;
};

}  // namespace sparvo
