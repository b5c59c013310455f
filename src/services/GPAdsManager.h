#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/painting/LookAdverts.h"
#include "board/painting/PaintingAdverts.h"
#include "board/painting/RewardedAdverts.h"
#include "catalog/screens/AttributionNetwork.h"
#include "menus/GalleryAdverts.h"
#include "platform/engine/Event.h"
#include "platform/engine/QoSingleMono.h"

namespace sparvo {

// The advert policy between the features and the advert bridge: whether an interstitial may
// show (at most one per `interstitailInterval` seconds after the last advert ended, and only
// after enough painting-screen entries), the rewarded advert of a pending reward type and its
// events, the banner, the counters in the preference store, the music muted while an advert
// plays, and the attribution result. Adverts are on only while the remote master switch and the
// player's own switch (the setting "ads") are both on.
class GPAdsManager : public QoSingleMono<GPAdsManager>,
                     public PaintingAdverts,
                     public GalleryAdverts,
                     public RewardedAdverts,
                     public LookAdverts,
                     public AttributionNetwork {
public:
    // The reward types (RewardType() is the screens' name for the pending one).
    enum class Reward {
        Normal = 0,
        Template,
        Tip,
        RandomReward,
        Texture,
        Import,
        CreationTemplate,
        Bursh,
        TreasureChest,
        NextOne = 9
    };
    enum class Interstitial { Normal = 0, CONTINUE, ENTER_EDITOR, BACK_MENU = 3 };
    using Clock = std::chrono::system_clock;

    static std::string_view Placement(Reward type);
    static std::string_view Placement(Interstitial type);

    static inline Reward rewardType = Reward::Normal;
    static inline Interstitial interstitialType = Interstitial::Normal;
    static inline Event<> OnWatchRewardedCompleted_, OnCloseRewardVideo_, OnBannerShow_,
        OnCloseInterstitial, OnRewardLoaded, OnRewardOpen;

    // The player's own switch; the desktop's setting "ads", off unless asked for.
    bool advertsAllowed = false;
    // The end of the last advert; a long-past time at every start, so that the first check
    // passes.
    Clock::time_point dt;
    std::string FcmNetWork;
    mutable std::string backPosition;
    // The clock of the pacing rule (tests set it).
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    static bool AdvertsOn();

    bool IsAviableInterstitial(const std::string& pos) const override;
    void ShowInterstitial(Interstitial type);
    bool IsTimeMoreThanCD() const;
    void SaveLastPlayAdsTime();
    void ChangeExitState();
    void ShowRewarded(Reward type);
    void setDownloadDialog(const std::string& netWork);
    void OnAttribution(const std::string& text);

    // As the screens see the policy.
    bool ShouldShowADS() const override { return AdvertsOn(); }
    void ShowBanner() override;
    void DestroyBanner() override;
    void ShowInterstitial(int interstitialType, const std::string& position) override;
    bool CommentTF() const override;
    Event<>* OnBannerShow() override { return &OnBannerShow_; }
    Event<>* OnWatchRewardedCompleted() override { return &OnWatchRewardedCompleted_; }
    Event<>* OnCloseRewardVideo() override { return &OnCloseRewardVideo_; }
    bool IsAvailableRewardVideo() const override;
    void ShowRewarded(int type) override { ShowRewarded(static_cast<Reward>(type)); }
    int RewardType() const override { return static_cast<int>(rewardType); }
    void SetRewardType(int type) override { rewardType = static_cast<Reward>(type); }
    Numbers RewardNumbers() const override;
    void ReportRewardRequest(const std::string& placement) override;
    void SetDownloadDialog(const std::string& network) override { setDownloadDialog(network); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Listen(std::string_view eventName, std::function<void()> reaction);
    void InterstitialOpened();
    void AdvertEnded(Event<>& raised);
    void RewardOpened();
    void RewardCompleted();
    void RewardClosed();
    static void Mute();
    static void Unmute();
    static void CountUpToThree(const char* key);
    static void Track(const std::string& token);

    std::vector<std::pair<std::string, int>> listening_;
    int impressionId_ = -1, attributionId_ = -1, idId_ = -1;
    bool rewardPlaying_ = false;
    bool duplicate_ = false;
};

}  // namespace sparvo
