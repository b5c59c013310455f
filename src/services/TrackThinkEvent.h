#pragma once

#include <string>

#include "board/painting/LookAnalytics.h"
#include "board/painting/PaintingAnalytics.h"
#include "board/painting/ToolAnalytics.h"
#include "catalog/ItemData.h"
#include "catalog/PlayerSwitchReport.h"
#include "catalog/StartupEvents.h"
#include "catalog/UserGroupReport.h"
#include "catalog/screens/RewardEvents.h"
#include "creation/CreationAnalytics.h"
#include "menus/GalleryAnalytics.h"
#include "platform/codec/Json.h"
#include "platform/engine/QoSingleMono.h"
#include "platform/host/Clock.h"
#include "share/ShareAnalytics.h"

namespace sparvo {

// The analytics catalogue: one method per event or user property, each filling its property map
// and handing it to the analytics bridge. It also keeps the usage counters and one-time flags in
// the preference store, sends the first-time events of a fresh install with their attribution
// tokens, and adds advert revenue up for the key events. One lives per process: a second one
// destroys its object when it wakes; the first is kept across scene loads and answers the
// screens' analytics interfaces while it lives. No property ever names the player.
class TrackThinkEvent : public QoSingleMono<TrackThinkEvent> {
public:
    // The template facts every template event carries.
    struct Template {
        std::string id;
        std::string templateType;  // "reward" or "free"
        std::string updateTime;
        bool isNew = false;
        int index = 0;

        static Template Of(const ItemData& item);
    };

    DateTime dateTime;
    DateTime firstLoadingDay;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Template events
    void UpLoadChooseTemplate(const Template& t);
    void UpLoadStartEditor(const Template& t);
    void UpLoadComplete(const Template& t, bool isFreeModel);
    void UpLoadBackMenu(const Template& t);
    void UpLoadShare(const Template& t, const std::string& shareType);
    void UpLoadSave(const Template& t, const std::string& saveType);
    void UpLoadContinue(const Template& t);
    void UpLoadUseFindTool(const Template& t);
    void UpLoadUseMagicWandTool(const Template& t);
    // The "gameindex" "complete" task event with its one-item list.
    void UpLoadComplete(const OrderedJson& items);

    // Advert and reward events
    void UpLoadRewardRequest(const std::string& pos);
    void UpLoadRewardShow(const std::string& pos);
    void UpLoadInterstitialRequest(const std::string& pos);
    void UpLoadInterstitialShow(const std::string& pos);
    void UpLoadPopShow(const std::string& pos);
    void UpLoadPopClose(const std::string& pos);
    void UpLoadPropGet(const std::string& templateId, const std::string& getPosition, int number);
    void UpLoadBrushGet(const std::string& templateId, const std::string& getPosition, int number);
    void ADS_information_event(const std::string& data);
    void impressionCallBack(const std::string& data);

    // Screens and panels
    void UpLoadSettingClick(const std::string& pos);
    void UpLoadClickChangeShareTheme();
    void UpLoadComment(const std::string& state);
    void UpLoadAppExit(const std::string& pos);
    void UpLoadClcikChangeSequin(const std::string& changePos, const std::string& templateId);
    void UpLoadCompleteChangeSequin(const std::string& changePos, const std::string& templateId,
                                    const std::string& textureId, const std::string& textureType);
    void UpLoadInShareTime(float seconds);
    // "canvas_creat", "canvas_creat_success", "canvas_bg", "canvas_bg_success", "canvas_finish",
    // "canvas_share", "canvas_save", "canvas_delete", the certification steps ("fcm_smrz_show",
    // ...) and the other events without properties.
    void PlainEvent(const std::string& name);
    void UpLoadClickCanvasBack(const std::string& pos);
    void UpLoadUserGift_Achieve(int times);
    void UpLoadUserGet_Gift(int times);
    void UpLoadUserClick_Gift();
    void BaseTrackProductNameEvent(const std::string& msg);
    void Feedback_new(int questionType, const std::string& content, bool contactGiven);
    void StoreScoring(int result, int stars, int enterType, const std::string& page);
    // "task_show", "task_get_reward", "task_go_click": the event's own counter as "times".
    void TaskEvent(const std::string& key);
    void fcm_other(const std::string& step) { PlainEvent(step); }
    void UpLoadAgreement(const std::string& state);

    // First-time events of a fresh install of this version
    void First_start_editor(const Template& t);
    void First_complete(const Template& t);
    void Interstitial_show_first(const std::string& pos);
    void Reward_show_first(const std::string& pos);

    // User properties
    void UpLoadUserMemorySize(int megabytes);
    void UpLoadUserLoadingDays(const DateTime& now);
    void VersionCode(const std::string& versionName);
    void BuildVersion(int versionCode);
    void ChannelName(const std::string& channelName);
    // Today as the creation events date it, "yyyy-MM-dd".
    static std::string Today();
    void UpLoadUserRewardFrequency() { Counter("RewardFrequency", "reward_frequency"); }
    void UpLoadUserOpenTemplate() { Counter("OpenTemplate", "open_template"); }
    void UpLoadUserCompleteTemplate() { Counter("CompleteTemplate", "complete_template"); }
    void UpLoadUserShareFrequency() { Counter("ShareFrequency", "share_frequency"); }
    void UpLoadUserSaveFrequency() { Counter("SaveFrequency", "save_frequency"); }
    void UpLoaduserInterstitialFrequency() {
        Counter("InterstitialFrequency", "interstitial_frequency");
    }
    void UpLoadUserTextureFrequency() { Counter("TextureFrequency", "texture_frequency"); }
    void UpLoadUserMusicState(bool on) { UserProperty("music_state", on ? "on" : "off"); }
    void UpLoadUserSoundState(bool on) { UserProperty("sound_state", on ? "on" : "off"); }
    void UpLoadUserLevel(int level) { UserProperty("user_level", level); }
    void UpLoadUserFindHave(int count) { UserProperty("find_have", count); }
    void UpLoadUserBrushHave(int count) { UserProperty("brush_have", count); }
    void UpLaodUserCreationSequinsCount(int n) { UserProperty("creation_sequins_count", n); }
    void UpLoadUserCreationCanvas(int n) { UserProperty("creation_canvas", n); }
    void UpLoadUserGroup(const std::string& group) { UserProperty("user_group", group); }
    void Test_template_showDic(const std::string& id) { UserProperty("test_template_show", id); }
    // "ab_0106_firstinterstial", ... with the drawn group's name.
    void AbTestGroup(const std::string& test, const std::string& group) {
        UserProperty(test, group);
    }
    void fcm_mode_state(int state) { UserProperty("fcm_mode_state", state); }
    void fcm_chengnian(int adult) { UserProperty("fcm_chengnian", adult); }

    template <typename V>
    void UserProperty(const std::string& name, const V& value) {
        OrderedJson properties = OrderedJson::object();
        properties[name] = value;
        SendUser(properties);
    }

private:
    // The interfaces the screens declare, answered by the catalogue.
    struct PaintingCalls : PaintingAnalytics {
        void TemplateEvent(const std::string& event, const ItemData& item) override;
        void OpenTemplate() override;
        void AppExit(const std::string& exitText) override;
        void Complete(OrderedJson& properties) override;
        TrackThinkEvent* owner = nullptr;
    };
    struct StartupCalls : StartupEvents {
        void LogReYunEvent(const std::string& name) override;
        void AB_0510_videolist(const std::string& group) override;
        void Test_template_showDic(const std::string& picName) override;
        TrackThinkEvent* owner = nullptr;
    };
    struct GroupCalls : UserGroupReport {
        void ReportUserGroup(const std::string& group) override;
        TrackThinkEvent* owner = nullptr;
    };
    struct SwitchCalls : PlayerSwitchReport {
        void UpLoadUserMaterial(const std::string& mat) override;
        void UpLoadUserAutoMove(const std::string& onOff) override;
        void UpLoadUserAutoChangeColor(const std::string& onOff) override;
        void UpLoadUserTheme(const std::string& theme) override;
        TrackThinkEvent* owner = nullptr;
    };
    struct ShareCalls : ShareAnalytics {
        void Share(const ItemData& item, const std::string& kind) override;
        void Save(const ItemData& item, const std::string& kind) override;
        void Continue(const ItemData& item, float secondsShown) override;
        void ChangeShareTheme() override;
        TrackThinkEvent* owner = nullptr;
    };
    struct RewardCalls : RewardEvents {
        void RewardRequested(const std::string& position) override;
        void RewardShown(const std::string& position,
                         const std::string& firstTimePosition) override;
        TrackThinkEvent* owner = nullptr;
    };

    struct LookCalls : LookAnalytics {
        void ChangeSequin(const std::string& position, const std::string& picName,
                          const std::string& look, const std::string& kind) override;
        void ClickChangeSequin(const std::string& position, const std::string& picName) override;
        TrackThinkEvent* owner = nullptr;
    };

    struct ToolCalls : ToolAnalytics {
        void ToolUsed(const std::string& tool, const ItemData& item) override;
        void ToolCount(const std::string& tool, int count) override;
        void ChargesGranted(const std::string& tool, const std::string& picName,
                            const std::string& from, int number) override;
        void ChestReady(int times) override;
        void ChestOpened(int times) override;
        TrackThinkEvent* owner = nullptr;
    };
    struct GalleryCalls : GalleryAnalytics {
        void ChooseTemplate(const ItemData& item, bool rewardTemplate) override;
        void RewardPopUp(bool shown) override;
        void Comment(const std::string& state) override;
        void Task(const std::string& event) override;
        TrackThinkEvent* owner = nullptr;
    };
    struct CreationCalls : CreationAnalytics {
        void Step(const std::string& event) override;
        void Back(const std::string& position) override;
        void Complete(const CreationItemData& item, bool rewardCanvas, bool isNew) override;
        void ListCounts(int creations, int sequins) override;
        TrackThinkEvent* owner = nullptr;
    };

    void Send(const std::string& name, OrderedJson& properties);
    void SendUser(OrderedJson& properties);
    void TemplateEventOf(const std::string& name, const Template& t);
    // A picture shared or saved: the template's block with the kind as "share_type".
    void KeptPictureEvent(const std::string& name, const Template& t, const std::string& kind);
    // A tool used: the template's block without its update time.
    void ToolEvent(const std::string& name, const Template& t);
    static void TemplateBlock(OrderedJson& properties, const Template& t);
    static bool IsTestTemplate(const std::string& id);
    void Counter(const std::string& key, const std::string& property);
    void OnePosition(const std::string& event, const std::string& property,
                     const std::string& value);
    // A first-time event: only on a fresh install of this version, and once.
    void FirstTime(const std::string& flag, const std::string& event, OrderedJson& properties,
                   const std::string& token, const std::string& second);
    void AppStart();
    void AddRevenue(const std::string& indexKey, const std::string& totalKey,
                    const std::string& keyEvent, double ecpm);

    PaintingCalls paintingCalls_;
    StartupCalls startupCalls_;
    GroupCalls groupCalls_;
    SwitchCalls switchCalls_;
    RewardCalls rewardCalls_;
    LookCalls lookCalls_;
    ToolCalls toolCalls_;
    GalleryCalls galleryCalls_;
    CreationCalls creationCalls_;
    ShareCalls shareCalls_;
    OrderedJson properties_ = OrderedJson::object();
    int impressionSubscription_ = 0;
    bool duplicate_ = false;
};

}  // namespace sparvo
