/*
 * Runs the rating guide, the feedback and contact forms, the consent panel, the user level and the
 * policy addresses in a headless world with an in-memory preference store. The tests call the
 * handlers that a tap would reach, then read the outcome from stored preferences, recorded host
 * calls and recorded page addresses. Preferences, host and clock are reached through static
 * setters, so a test that sets them must point them back to null before its own objects end. Time
 * moves only when a test changes the rating fixture's clock, apart from the frames it steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/painting/RatingGuide.h"
#include "platform/engine/GameObject.h"
#include "platform/host/Clock.h"
#include "platform/host/HostBridge.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "services/AndroidConfig.h"
#include "services/CommentGuide.h"
#include "services/CommentGuideFeedBack.h"
#include "services/CommentManager.h"
#include "services/CompliancePages.h"
#include "services/ContactPanelUI.h"
#include "services/PageOpener.h"
#include "services/ServicePanels.h"
#include "services/TrackThinkEvent.h"
#include "services/UserChoose.h"
#include "services/UserLevel.h"
#include "support/GameTexts.h"
#include "support/HeadlessWorld.h"
#include "support/RecordingHost.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;
using testing::RecordingHost;

// Keeps each address in the order it was asked for and reports success, so a test can compare
// exact addresses without a browser.
struct RecordingPages : PageOpener {
    std::vector<std::string> opened;
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// The rating guide's rules over the remote thresholds, on a clock the test moves.
class Rating : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        HostBridge::Set(&host);
        // The clock reads the member at each call, so a later change to now takes effect without
        // setting the clock again.
        Clock::SetNowForTesting([this] { return now; });
        w->Provide<PageOpener>(pages);
        LoadGameTexts(w.world(), "Chinese");
        config = &w.Spawn<AndroidConfig>("AndroidConfig");
        w.Spawn<TrackThinkEvent>("TrackThinkEvent");
        GameObject& canvas = w->CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        Transform* parent = &canvas.transform();
        manager = &w.Spawn<CommentManager>("CommentManager");
        // A factory, not a finished guide: the panel is built when the manager calls it. The
        // parent pointer is captured by value because the local variable ends with SetUp, while
        // the canvas stays in the world.
        manager->commentGuide = [this, parent] {
            return &ServicePanels::RatingGuide(w.world(), *parent, "https://feedback.test/form");
        };
        w.Step();
    }
    void TearDown() override {
        // The clock's function holds this fixture's address, so it has to go before the fixture
        // does.
        Clock::SetNowForTesting(nullptr);
        HostBridge::Set(nullptr);
        PlayerPrefs::Use(nullptr);
    }
    // Asking also records the answer: after a true result the tests read the reason and the page,
    // A or B, from the manager.
    bool Due() { return w->Use<RatingGuide>().ShowGuide(); }
    CommentGuide* Open() {
        CommentGuide* guide = manager->OpenGuide();
        w.Step();
        return guide;
    }
    void Days(int days) { now = now.AddDays(days); }

    PreferenceStore prefs{":memory:"};
    RecordingHost host;
    RecordingPages pages;
    // Declared after the store, host and pages, so it is destroyed before them and never outlives
    // the page opener it was given.
    HeadlessWorld w;
    DateTime now{2026, 3, 15, 10, 0, 0};
    AndroidConfig* config = nullptr;
    CommentManager* manager = nullptr;
};

// Plan A has three separate reasons to be due: rewarded videos, completed pictures and days. Each
// is tried with the others held below their thresholds.
TEST_F(Rating, PlanAFollowsTheRemoteCountsThenPlanBWaitsItsDays) {
    PlayerPrefs::SetInt("HasCompleteTemplateNumber", 1);
    EXPECT_FALSE(Due()) << "day 0, one picture, no rewarded video";
    PlayerPrefs::SetInt("ShowRewardedCount", 2);
    ASSERT_TRUE(Due());
    EXPECT_EQ(manager->commentEnterType, CommentManager::kRewarded);
    EXPECT_EQ(manager->commentPage, "A");

    // A remote threshold moves the rule.
    PlayerPrefs::SetInt("ShowRewardedCount", 0);
    // With the rewarded count back at 0, the one completed picture now meets a threshold of 1.
    config->commentCompleteTemplateNumber_A = 1;
    ASSERT_TRUE(Due());
    EXPECT_EQ(manager->commentEnterType, CommentManager::kCompletedA);
    // A threshold of 4 closes the completion reason again, leaving the three days that pass next
    // as the only one.
    config->commentCompleteTemplateNumber_A = 4;
    Days(3);
    ASSERT_TRUE(Due());
    EXPECT_EQ(manager->commentEnterType, CommentManager::kDaysA);

    CommentGuide* guide = Open();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(PlayerPrefs::HasKey("FirstShowGuide_A"));
    guide->OnTapStarClick(3);
    guide->OnClickGuide_AComment();
    w.StepFor(0.5);
    EXPECT_TRUE(host.Called(
        R"(logThinkingDataEvent(StoreScoring,{"result":3,"stars":3,"entertype":1,"page":"A"}))"));
    EXPECT_NE(w->Find("CommentGuideFeedBack"), nullptr) << "fewer than five stars: feedback";

    // Plan B: enough completions, but not again within five days, and five times at most.
    PlayerPrefs::SetInt("CompleteTemplate_CommentGuideCount", 1);
    // The completion is there, but no day has passed since plan A's guide was opened.
    EXPECT_FALSE(Due());
    int shown = 0;
    // Eight rounds of five days offer more chances than the limit, so a total of five shows that
    // three rounds were refused.
    for (int round = 0; round < 8; ++round) {
        Days(5);
        if (!Due()) continue;
        ++shown;
        EXPECT_EQ(manager->commentPage, "B");
        CommentGuide* b = Open();
        // Closed without a rating, since choosing five stars would keep the guide from coming
        // back.
        b->CloseCommentGuide();
        w.StepFor(0.5);
    }
    EXPECT_EQ(shown, 5);
}

TEST_F(Rating, FiveStarsGoToTheStoreAndTheGuideNeverComesBack) {
    PlayerPrefs::SetInt("ShowRewardedCount", 2);
    ASSERT_TRUE(Due());
    CommentGuide* guide = Open();
    guide->OnClickGuide_AComment();
    EXPECT_FALSE(host.Called("startAppShop")) << "no star chosen: nothing";
    guide->OnTapStarClick(5);
    guide->OnClickGuide_AComment();
    EXPECT_TRUE(host.Called("startAppShop"));
    EXPECT_EQ(PlayerPrefs::GetInt("FiveStar"), 5);
    // Nine rewarded videos and thirty days are both beyond what made plan A due in the test above.
    PlayerPrefs::SetInt("ShowRewardedCount", 9);
    Days(30);
    EXPECT_FALSE(Due());
}

TEST_F(Rating, FeedbackGoesToItsPageAndTheContactOnlyThere) {
    GameObject& canvas = *w->Find("Canvas");
    CommentGuideFeedBack& form =
        ServicePanels::FeedbackForm(w.world(), canvas.transform(), "https://feedback.test/form");
    w.Step();
    EXPECT_FALSE(form.submit->interactable);
    form.ClickButtonState(1);
    form.contentField->SetText("颜色太少");
    form.contactField->SetText("me@example.com");
    // The test calls the change handler itself; the counter and the submit button are checked
    // after it.
    form.OnChangeLimit();
    EXPECT_TRUE(form.submit->interactable);
    // Characters are counted, not bytes: the four characters take twelve bytes in UTF-8, which
    // appear as twelve percent codes in the address below.
    EXPECT_EQ(form.contentCounter->text, "4/200");
    form.OnClickOver();
    ASSERT_EQ(pages.opened.size(), 1u);
    EXPECT_EQ(pages.opened[0],
              "https://feedback.test/form?type=1&content=%E9%A2%9C%E8%89%B2%E5%A4%AA%E5%B0%91"
              "&contact=me%40example.com");
    // The event only says that a contact was given; the text of it belongs in the page address
    // alone.
    EXPECT_TRUE(host.Called(
        R"(logThinkingDataEvent(feedback_new,{"question_type":1,"content":"颜色太少","contact":"given"}))"));
    for (const std::string& call : host.calls)
        EXPECT_EQ(call.find("me@example.com"), std::string::npos) << call;
}

TEST_F(Rating, ContactMessagesAreOneAMinute) {
    GameObject& canvas = *w->Find("Canvas");
    ContactPanelUI& contact = ServicePanels::ContactForm(w.world(), canvas.transform());
    w.Step();
    // Each value is added to the clock, so the clicks fall at 0, 59 and 120 seconds. The last is
    // more than a minute after both earlier ones.
    for (int after : {0, 59, 61}) {  // the second within a minute of the first
        now = now.AddSeconds(after);
        // Activated every round, so each message starts from an open panel whatever the previous
        // click did to it.
        contact.gameObject().SetActive(true);
        contact.messageField->SetText("hello " + std::to_string(after));
        contact.OnClickOver();
    }
    EXPECT_EQ(host.Count("logThinkingDataEvent(feedback_submit"), 2);
    EXPECT_EQ(host.Count("showToast(1分钟之内，只可以发送一次哦！)"), 1);
    EXPECT_FALSE(host.Called("logThinkingDataEvent(feedback_submit,{\"content\":\"hello 59\"})"));
}

TEST(Consent, TheFirstStartAsksAndLaterStartsGoOn) {
    PreferenceStore prefs{":memory:"};
    PlayerPrefs::Use(&prefs);
    RecordingPages pages;
    // The store lives outside the loop and the world inside it, so the stored answer is what the
    // second start can know of the first.
    for (int start = 0; start < 2; ++start) {
        HeadlessWorld w;
        w->Provide<PageOpener>(pages);
        w->RegisterScene(0, "Consent", [](World&) {});
        w->RegisterScene(1, "Loading", [](World& scene) { scene.CreateObject("Loading"); });
        GameObject& panel = w->CreateObject("Consent");
        // Held inactive until the dialog and the address are set, so the component first becomes
        // active with both in place.
        panel.SetActive(false);
        UserChoose& choose = panel.AddComponent<UserChoose>();
        GameObject& dialog = w->CreateObject("Dialog", &panel.transform());
        dialog.SetActive(false);
        choose.userChoose = &dialog;
        choose.privacyPolicyUrl = "https://policy.test/privacy";
        panel.SetActive(true);
        w.Step();
        if (start == 0) {
            EXPECT_TRUE(dialog.activeSelf()) << "the first start asks";
            EXPECT_EQ(w->Find("Loading"), nullptr);
            choose.OnClickPrivacyPolicyButton();
            EXPECT_EQ(pages.opened, std::vector<std::string>{"https://policy.test/privacy"});
            choose.OnClickAgree();
            w.Step();
            EXPECT_EQ(PlayerPrefs::GetInt("UserChooseAgree"), 1);
        } else {
            EXPECT_NE(w->Find("Loading"), nullptr) << "a later start goes on at once";
        }
        // Reached by agreeing on the first start and without any click on the second.
        EXPECT_EQ(w->activeSceneIndex(), 1);
    }
    {
        // Forgetting the answer makes the next world a first start again.
        PlayerPrefs::DeleteKey("UserChooseAgree");
        HeadlessWorld w;
        UserChoose& choose = w.Spawn<UserChoose>("Consent");
        GameObject& dialog = w->CreateObject("Dialog");
        choose.userChoose = &dialog;
        w.Step();
        choose.OnClickRefuse();
        EXPECT_TRUE(w->quitRequested()) << "disagreeing quits";
    }
    PlayerPrefs::Use(nullptr);
}

TEST(UserLevelAndPages, AKeptLevelStaysAndHuaweiChannelsHaveTheirOwnPolicy) {
    PreferenceStore prefs{":memory:"};
    PlayerPrefs::Use(&prefs);
    {
        HeadlessWorld w;
        w.Spawn<UserLevel>("UserLevel");
        w.Step();
        EXPECT_EQ(PlayerPrefs::GetInt("UserLevel"), 1000);
        // A value other than the default of 1000 shows that a second UserLevel leaves a stored
        // level alone.
        PlayerPrefs::SetInt("UserLevel", 5);
        w.Spawn<UserLevel>("Again");
        w.Step();
        EXPECT_EQ(PlayerPrefs::GetInt("UserLevel"), 5);
    }
    PlayerPrefs::Use(nullptr);
    // One base address ends in a slash and the other does not, yet the expected pages have a
    // single slash after the host. HuaweiPad shows that the channel need not be exactly "Huawei"
    // to get the _hw page.
    CompliancePages pages{"https://p.test/", "https://c.test", "HuaweiPad"};
    EXPECT_EQ(pages.Privacy_policy(),
              "https://p.test/second/sparvo_coloring/privacy_policy_hw.html");
    pages.channel = "Xiaomi";
    EXPECT_EQ(pages.Privacy_policy_summary(),
              "https://p.test/second/sparvo_coloring/new/sparvo_privacy_policy_summary.html");
    EXPECT_EQ(pages.children_privacy_statement(),
              "https://c.test/resource/file/service_policy/children%27s_privacy_statement.html");
}

}  // namespace
}  // namespace sparvo
