/*
 * Drives the menu, prompt, banner and warning screens in a headless world that the tests step by
 * hand, so starts, clips and slides advance only when told. UIController's start decides which
 * screen shows, reports the attribution network and warns about a store that cannot save; the
 * tests read the outcome from canvas group alpha, the prompt's text and a recording policy.
 * Preferences go through the static PlayerPrefs, which the fixture points at an in-memory store
 * for the length of one test.
 */
#include <gtest/gtest.h>

#include "catalog/screens/AttributionNetwork.h"
#include "catalog/screens/Banner.h"
#include "catalog/screens/BaseUI.h"
#include "catalog/screens/PromptUI.h"
#include "catalog/screens/UIController.h"
#include "catalog/screens/WarningPanel.h"
#include "menus/MenuUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TransformTweens.h"
#include "platform/render/Display.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/GameTexts.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;
using testing::TempFolder;

class Screens : public ::testing::Test {
protected:
    // The store is set before anything is spawned, because the controller's start reads its launch
    // and network keys from PlayerPrefs.
    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        w->Provide<AttributionNetwork>(policy);
        LoadGameTexts(w.world(), "English");
    }
    // PlayerPrefs holds a plain pointer to a member of this fixture, so it is cleared before that
    // member is destroyed.
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    // The canvas group is added before the screen, and Alpha relies on it: it dereferences the
    // group with no null check.
    template <typename T>
    T& Screen(const std::string& name) {
        GameObject& object = w->CreateObject(name);
        object.AddComponent<RectTransform>();
        object.AddComponent<CanvasGroup>();
        return object.AddComponent<T>();
    }
    // Makes a new controller with five new screens at every call, so a test can play a second
    // start in the same world. Nothing is checked until the caller steps the world, which lets the
    // controller start.
    UIController& Controller() {
        auto& c = w.Spawn<UIController>("UIController");
        c.menuUI = &Screen<MenuUI>("menu");
        c.gamingUI = &Screen<PanelScreen>("gaming");
        c.creationUI = &Screen<PanelScreen>("creation");
        c.settingUI = &Screen<PanelScreen>("setting");
        c.shareUI = &Screen<PanelScreen>("share");
        return c;
    }
    static float Alpha(const Ref<Component>& screen) {
        return screen->gameObject().GetComponent<CanvasGroup>()->alpha;
    }

    struct AdvertPolicy : AttributionNetwork {
        std::vector<std::string> networks;
        void SetDownloadDialog(const std::string& n) override { networks.push_back(n); }
    };

    // Declared before the world that is given a reference to it, so it is destroyed after that
    // world.
    AdvertPolicy policy;
    std::vector<std::string>& networks = policy.networks;
    HeadlessWorld w;
    PreferenceStore prefs{":memory:"};
};

TEST_F(Screens, ShowAndHideSetAlphaAndInputAndKeepTheScreenAlive) {
    struct Ticker : Behaviour<Ticker> {
        int frames = 0;
        void Update() override { ++frames; }
    };
    MenuUI& menu = Screen<MenuUI>("menu");
    auto& ticker = menu.gameObject().AddComponent<Ticker>();
    EXPECT_EQ(MenuUI::Instance(), &menu);
    menu.Hide();
    // The same group is read after Hide and after Show, so both must change this component and not
    // replace it.
    CanvasGroup* group = menu.MCanvasGroup();
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(group->interactable);
    w.StepFrames(3);
    EXPECT_EQ(ticker.frames, 3);  // hidden, not stopped
    menu.Show();
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_TRUE(group->interactable);
}

TEST_F(Screens, TheGameSceneStartsWithOnlyTheMenuAndSwitchesScreens) {
    UIController& c = Controller();
    w.Step();
    EXPECT_EQ(Alpha(c.menuUI), 1);
    for (auto* s : {&c.gamingUI, &c.creationUI, &c.settingUI, &c.shareUI}) EXPECT_EQ(Alpha(*s), 0);
    c.StartCreation();
    EXPECT_EQ(Alpha(c.menuUI), 0);
    EXPECT_EQ(Alpha(c.creationUI), 1);
    // Called straight from the creation screen, without passing through the menu.
    c.StartGame();
    EXPECT_EQ(Alpha(c.gamingUI), 1);
    c.BackToMenu();
    EXPECT_EQ(Alpha(c.gamingUI), 0);
    EXPECT_EQ(Alpha(c.menuUI), 1);
    EXPECT_TRUE(networks.empty());  // a first start with no attribution network
}

TEST_F(Screens, TheAttributionNetworkGoesToTheAdvertPolicyFromTheSecondStart) {
    // A stored 1 stands for an earlier start. With no adjustNetWork value beside it, the policy is
    // told "olduser".
    prefs.SetInt("StartLoadGameScence", 1);
    Controller();
    w.Step();
    EXPECT_EQ(networks, (std::vector<std::string>{"olduser"}));
    prefs.SetString("adjustNetWork", "toutiao");
    Controller();
    w.Step();
    // The first controller's "olduser" is still in the list, so only the last entry belongs to
    // this start.
    EXPECT_EQ(networks.back(), "toutiao");
}

TEST_F(Screens, ThePromptShowsOverTheScreenAndHidesAfterItsClip) {
    PromptUI& prompt = Screen<PromptUI>("prompt");
    prompt.canvasGroup = prompt.MCanvasGroup();
    auto& text = w->CreateObject("text", &prompt.transform()).AddComponent<Text>();
    prompt.ptompt_Text = &text;
    auto& animator = prompt.gameObject().AddComponent<Animator>();
    // Only the hiding clip is added. ShowPrompt therefore logs one warning about the missing
    // "Show" clip and must still show the prompt.
    animator.AddClip("SettingHide", 0.4f,
                     [](GameObject& o) { return DOScale(o.transform(), 0.5f, 0.4f); });
    prompt.prompt_Ani = &animator;
    prompt.Hide();
    prompt.ShowPrompt("ID_AD_LOADING");
    EXPECT_EQ(text.text, "ID_AD_LOADING");
    EXPECT_EQ(prompt.MCanvasGroup()->alpha, 1);
    EXPECT_TRUE(prompt.canvasGroup->blocksRaycasts);
    EXPECT_EQ(w.log().Count("no clip \"Show\"", LogLevel::Warning), 1);
    prompt.OnClickOk();
    // 0.3 s is short of the 0.4 s clip, so the prompt still shows; 0.2 s more makes 0.5 s, past
    // its end, and the prompt hides and lets touches through.
    w.StepFor(0.3, 0.1);
    EXPECT_EQ(prompt.MCanvasGroup()->alpha, 1);
    w.StepFor(0.2, 0.1);
    EXPECT_EQ(prompt.MCanvasGroup()->alpha, 0);
    EXPECT_FALSE(prompt.canvasGroup->blocksRaycasts);
}

TEST_F(Screens, AStoreThatCannotSaveIsToldOnceAtTheStart) {
    TempFolder folder;
    // A plain file stands where the store's folder would have to be, so the database below it
    // cannot be created on any platform.
    ASSERT_TRUE(Files::WriteAtomic(folder / "plain-file", std::string("x")));
    PreferenceStore unsaved(folder / "plain-file" / "prefs.db");  // kept in memory only
    PlayerPrefs::Use(&unsaved);
    PromptUI& prompt = Screen<PromptUI>("prompt");
    auto& text = w->CreateObject("text", &prompt.transform()).AddComponent<Text>();
    prompt.ptompt_Text = &text;
    // Hidden first, so the alpha of 1 at the end proves that the controller's start opened the
    // prompt.
    prompt.Hide();
    Controller();
    w.Step();
    EXPECT_NE(text.text.find("Progress cannot be saved"), std::string::npos);
    EXPECT_EQ(prompt.MCanvasGroup()->alpha, 1);

    text.text.clear();
    // The unsaved store is a local that ends with the test body, before TearDown, so PlayerPrefs
    // must leave it here in any case.
    PlayerPrefs::Use(&prefs);
    Controller();
    w.Step();
    EXPECT_TRUE(text.text.empty());  // a store that saves says nothing
}

TEST_F(Screens, TheBannerPictureFollowsTheScreenDiagonal) {
    auto& banner = w.Spawn<Banner>("banner");
    banner.banner = &banner.gameObject().AddComponent<Image>();
    banner.phone = Sprite::Whole(Texture::Solid(2, 2, Color::White()));
    banner.pad = Sprite::Whole(Texture::Solid(2, 2, Color::Black()));
    Display& display = w->Service<Display>();
    display.width = 1080;
    display.height = 2340;
    display.dpi = 400;
    // The diagonal is sqrt(1080² + 2340²), about 2577 pixels, and 2577 / 400 gives 6.44 inches.
    EXPECT_NEAR(Banner::DiagonalInches(1080, 2340, 400), 6.44f, 0.01f);
    banner.SetBanner();
    EXPECT_EQ(banner.banner->sprite, banner.phone);
    display.width = 1536;
    display.height = 2048;
    display.dpi = 320;  // 8 inches
    banner.SetBanner();
    EXPECT_EQ(banner.banner->sprite, banner.pad);
}

TEST_F(Screens, TheWarningPanelSlidesInAndOutAndGoes) {
    auto& panel = w.Spawn<WarningPanel>("warning");
    auto& rect = w->CreateObject("move", &panel.transform()).AddComponent<RectTransform>();
    rect.anchoredPosition = {0, 100};
    panel.movePanel = &rect;
    panel.ShowPanel();
    // ShowPanel takes the place the panel was laid out at as its goal and starts 2560 above it:
    // 100 + 2560 = 2660. The slide then ends at 100 again.
    EXPECT_EQ(rect.anchoredPosition, Vector2(0, 2660));
    w.StepFor(0.6, 0.05);
    EXPECT_NEAR(rect.anchoredPosition.y, 100, 1e-3);
    // Taken before HidePanel, because the panel's object is destroyed once it has slid out; the
    // reference then tests false, where a plain pointer would dangle.
    Ref<GameObject> object(panel.gameObject());
    panel.HidePanel();
    w.StepFor(0.4, 0.05);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace sparvo
