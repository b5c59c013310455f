/*
 * Drives the painting, share, gallery, task and creation screens and checks the analytics calls
 * that reach the host. A recording host keeps the calls as text; Sent and UserProperties cut the
 * JSON out of them, so the tests can compare contents, counts and order. Adverts are faked:
 * showing one only notes its type, and the test fires the reward event itself. Set-up order
 * matters: the host goes in first, then the base fixture, the advert services and at last the
 * tracker.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "board/painting/ExitState.h"
#include "board/painting/PaintingAdverts.h"
#include "board/painting/RewardedAdverts.h"
#include "creation/CreationUI.h"
#include "menus/GalleryCanvas.h"
#include "menus/MenuUI.h"
#include "menus/TaskManager.h"
#include "platform/codec/Json.h"
#include "platform/host/HostBridge.h"
#include "services/CommonUtils.h"
#include "services/TrackThinkEvent.h"
#include "share/VideoCaptureManager.h"
#include "support/RecordingHost.h"
#include "support/game/PaintingFixture.h"

namespace sparvo::testing {
namespace {

// Adverts on, always ready; a reward is granted when the test says.
struct ReadyAdverts : RewardedAdverts, PaintingAdverts {
    int pending = kNormal;
    Event<> completed, closed;

    bool ShouldShowADS() const override { return true; }
    // Only the tip reward is given a number; the first test meets it again as `get_number` 4 and
    // `find_have` 4.
    Numbers RewardNumbers() const override { return {.tipReward = 4}; }
    bool IsAvailableRewardVideo() const override { return true; }
    // Nothing is shown and no event fires: the type stays pending until the test invokes
    // `completed`.
    void ShowRewarded(int type) override { pending = type; }
    int RewardType() const override { return pending; }
    void SetRewardType(int type) override { pending = type; }
    Event<>* OnWatchRewardedCompleted() override { return &completed; }
    Event<>* OnCloseRewardVideo() override { return &closed; }
};

// The game scene with the analytics catalogue over a recording host: what the screens send when
// a player uses them.
class ScreensReport : public PaintingFixture {
protected:
    void SetUp() override {
        // Installed ahead of the base fixture, so that calls made during its set-up reach this
        // host too.
        HostBridge::Set(&host);
        CommonUtils::ForgetCachedFacts();
        PaintingFixture::SetUp();
        w->Provide<RewardedAdverts>(adverts);
        w->Provide<PaintingAdverts>(adverts);
        // The screen listens to the reward event while it is enabled.
        screen->gameObject().SetActive(false);
        // Enabling the screen anew, now that the adverts are provided, lets it subscribe to this
        // test's `completed`.
        screen->gameObject().SetActive(true);
        w.world().CreateObject("TrackThinkEvent").AddComponent<TrackThinkEvent>();
        w.Step();
    }
    void TearDown() override {
        // The base goes first, while the host is still installed for whatever it sends on the way;
        // the global pointer is then cleared before the `host` member is destroyed.
        PaintingFixture::TearDown();
        HostBridge::Set(nullptr);
    }

    // The properties of each sending of an event, as JSON text, in order.
    std::vector<std::string> Sent(const std::string& event) const {
        std::vector<std::string> sent;
        // The comma closes the name: without it, asking for `reward_show` would also match
        // `reward_show_first`.
        const std::string prefix = "logThinkingDataEvent(" + event + ",";
        // The cut drops the prefix and the closing parenthesis:
        // `logThinkingDataEvent(canvas_creat_success,null)` has 47 characters and a prefix of 42,
        // which leaves the 4 of `null`.
        for (const std::string& call : host.calls)
            if (call.starts_with(prefix))
                sent.push_back(call.substr(prefix.size(), call.size() - prefix.size() - 1));
        return sent;
    }
    // Collects the values sent for one user property, in order. The property's name is inside the
    // JSON, not in the call's prefix, so each call has to be parsed; those that do not parse or
    // lack `name` are passed over.
    std::vector<OrderedJson> UserProperties(const std::string& name) const {
        std::vector<OrderedJson> sent;
        const std::string prefix = "setThinkingDataUserProperty(";
        for (const std::string& call : host.calls) {
            if (!call.starts_with(prefix)) continue;
            auto json =
                JsonText::ParseOrdered(call.substr(prefix.size(), call.size() - 1 - prefix.size()));
            if (json && json->contains(name)) sent.push_back((*json)[name]);
        }
        return sent;
    }

    // Opens `text` as a reward picture and gives the screen time to settle. The item is reset
    // first, then given the values that come back in the reports: `picName` as `id`, `index` as
    // `position`, `activeTime` as the date.
    void OpenRewardTemplate(const std::string& text) {
        screen->curItemData = ItemData{};
        screen->curItemData.picName = "pic";
        screen->curItemData.templateType = TemplateType::Reward;
        screen->curItemData.activeTime = "12/23/2026";
        screen->curItemData.isNew = true;
        screen->curItemData.index = 4;
        MenuUI::Instance()->Hide();
        screen->Show(text, "pic");
        w.StepFor(2.5);
    }

    RecordingHost host;
    ReadyAdverts adverts;
};

TEST_F(ScreensReport, PaintingAPictureReportsItsOpeningToolsRewardsCompletionAndTheAppsEnd) {
    prefs.SetInt("FindToolNumber", 2);
    prefs.SetInt("MagicWandToolNumber", 1);
    OpenRewardTemplate(Document({kBlue, kRed, kBlue}));
    // Compared as whole text, so the order of the keys counts as well; the same block is expected
    // again when the picture is complete.
    const std::string block = R"({"id":"pic","template_type":"reward","upadte_time":"12/23/2026",)"
                              R"("is_new":true,"position":4,"test_template":false})";
    EXPECT_EQ(Sent("start_editor"), std::vector<std::string>{block});
    EXPECT_EQ(Sent("first_start_editor").size(), 1u);
    EXPECT_EQ(UserProperties("open_template"), std::vector<OrderedJson>{1});

    TapToggle(1);
    TapAt(ScreenCenterOf("FindTool"));
    // The tool's event has the same properties as the block above except for the date.
    EXPECT_EQ(Sent("use_find"), std::vector<std::string>{R"({"id":"pic","template_type":"reward",)"
                                                         R"("is_new":true,"position":4,)"
                                                         R"("test_template":false})"});
    // An empty list has no `back()`, hence the ASSERT. One of the two charges set at the start has
    // been used, which leaves 1.
    ASSERT_FALSE(UserProperties("find_have").empty());
    EXPECT_EQ(UserProperties("find_have").back(), 1);

    // Without charges, a press plays an advert whose reward brings four.
    w.StepFor(1);
    prefs.SetInt("FindToolNumber", 0);
    TapAt(ScreenCenterOf("FindTool"));
    ASSERT_EQ(adverts.pending, RewardedAdverts::kTip);
    adverts.completed.Invoke();
    w.StepFor(2);
    EXPECT_EQ(Sent("reward_show"), std::vector<std::string>{R"({"reward_position":"prop"})"});
    EXPECT_EQ(Sent("reward_show_first").size(), 1u);
    EXPECT_EQ(Sent("get_prop"),
              std::vector<std::string>{R"({"id":"pic","get_position":"prop","get_number":4})"});
    EXPECT_EQ(UserProperties("reward_frequency"), std::vector<OrderedJson>{1});
    // Zero charges plus the reward's four: the find that led to the advert does not spend one by
    // itself.
    EXPECT_EQ(UserProperties("find_have").back(), 4);

    // The wand finishes the picture.
    TapAt(ScreenCenterOf("MagicWandTool"));
    ASSERT_EQ(Sent("use_brush").size(), 1u);
    EXPECT_EQ(JsonText::ParseOrdered(Sent("use_brush")[0]).value()["template_type"], "reward");
    w.StepFor(12);
    EXPECT_EQ(Sent("complete"), std::vector<std::string>{block});
    EXPECT_EQ(Sent("first_complete").size(), 1u);
    EXPECT_EQ(UserProperties("complete_template"), std::vector<OrderedJson>{1});
    EXPECT_EQ(host.Count("logTaskEventWithPage(gameindex,content,complete,"), 1);

    w->Quit();
    // The end position is taken from the screen's own state, so the test holds whichever state the
    // screen is in at this point.
    EXPECT_EQ(Sent("app_end"),
              std::vector<std::string>{R"({"end_position":")" +
                                       std::string(ExitStateText(screen->exitState)) + R"("})"});
}

TEST_F(ScreensReport, TheShareScreenReportsSavingTheThemeAndTheTimeBeforeContinuing) {
    OpenRewardTemplate(Document({kBlue}));
    screen->PaintSequin(*screen->sequins[0]);
    // Painting the only sequin finishes the picture. World time then runs in steps of 0.1 until
    // `complete` is sent, and gives up after about 12 seconds.
    for (double t = 0; t < 12 && Sent("complete").empty(); t += 0.1) w.StepFor(0.1);
    w.StepFor(2);  // the share screen fades in
    // The replay's video is saved once its encoder is done; with too little memory there is none.
    const VideoCaptureManager* recorder = VideoCaptureManager::Instance();
    ASSERT_NE(recorder, nullptr);
    // The encoder needs real time, which stepping the world does not supply, so the loop sleeps as
    // well: at most 200 times 20 ms, about 4 seconds besides the steps themselves.
    for (int i = 0; i < 200 && !recorder->recordComplate; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        w.Step();
    }
    // Both outcomes are accepted, but the report must match the one that happened: without a
    // finished recording, an image is what gets saved.
    const std::string saved = recorder->recordComplate ? "video" : "image";
    TapAt(ScreenCenterOf("SaveButton"));
    w.StepFor(0.5);
    TapAt(ScreenCenterOf("ThemeButton"));
    w.StepFor(0.5);
    ContinueFromShare();
    // The counts are asserted before element 0 is read, since a missing report would otherwise
    // mean indexing an empty vector.
    ASSERT_EQ(Sent("save").size(), 1u);
    const OrderedJson save = JsonText::ParseOrdered(Sent("save")[0]).value();
    EXPECT_EQ(save["id"], "pic");
    EXPECT_EQ(save["share_type"], saved);
    EXPECT_EQ(UserProperties("save_frequency"), std::vector<OrderedJson>{1});
    EXPECT_EQ(Sent("share_change_theme").size(), 1u);
    ASSERT_EQ(Sent("continue").size(), 1u);
    ASSERT_EQ(Sent("share_times").size(), 1u);
    EXPECT_GT(JsonText::ParseOrdered(Sent("share_times")[0]).value()["duration"].get<float>(), 1);
}

TEST_F(ScreensReport, TheGalleryTheDailyTaskAndTheCreationScreenReportWhatThePlayerDoes) {
    GalleryCanvas& gallery = *GalleryCanvas::Instance();
    // The pop-up is shown twice and left once each way, by watching and by closing: two
    // `reward_appear` are due, but one `reward_close` and one `reward_request`.
    gallery.ShowRewardPopUp(nullptr);
    gallery.OnClickWatchReward();
    gallery.ShowRewardPopUp(nullptr);
    gallery.OnClickCloseRewardPopUp();
    EXPECT_EQ(Sent("reward_appear").size(), 2u);
    EXPECT_EQ(Sent("reward_close"), std::vector<std::string>{R"({"pop_position":"template"})"});
    EXPECT_EQ(Sent("reward_request"), std::vector<std::string>{R"({"reward_position":"template"})"})
        << "asked for before the readiness check";
    EXPECT_TRUE(host.Called("setTrackingEvent(event_6)"));

    prefs.SetInt("HasCompleteTemplateNumber", 3);
    gallery.ShowCommentPopUp();
    gallery.OnClickLaterToGo();
    EXPECT_EQ(Sent("comment"), (std::vector<std::string>{R"({"comment_state":"show"})",
                                                         R"({"comment_state":"close"})"}));

    TaskManager& task = *TaskManager::Instance();
    // Called twice to see that `times` counts on from 1 to 2 instead of starting over.
    task.UpdateCurCount();
    task.UpdateCurCount();
    EXPECT_EQ(Sent("task_show"), (std::vector<std::string>{R"({"times":1})", R"({"times":2})"}));

    CreationUI& creation = *CreationUI::Instance();
    creation.currentItemData = CreationItemData{.name = "7", .index = 7};
    creation.Show();
    creation.CreatNew();
    creation.BackToMenu();
    // An event without properties still has a JSON part, the text `null`.
    EXPECT_EQ(Sent("canvas_creat_success"), std::vector<std::string>{"null"});
    EXPECT_EQ(Sent("canvas_bg").size(), 1u);
    EXPECT_EQ(Sent("canvas_back"), std::vector<std::string>{R"({"creation_back_pos":"game"})"});
}

}  // namespace
}  // namespace sparvo::testing
