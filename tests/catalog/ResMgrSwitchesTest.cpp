#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResMgrFixture.h"
#include "catalog/PlayerSwitchConfig.h"
#include "catalog/PlayerSwitchReport.h"

namespace sparvo {
namespace {

using testing::ResMgrWorld;

// A value of -1 leaves the switch to the manager's own draw: the first-run test keeps mat at -1
// and accepts either 1 or 2. Tests change the fields between runs to act as a changed
// configuration.
struct Config : PlayerSwitchConfig {
    int enterAds = -1, mat = -1, color = -1, firstAds = 0;
    int enterGameAds() const override { return enterAds; }
    int sequinMat() const override { return mat; }
    int autoColor() const override { return color; }
    int firstInShowADS() const override { return firstAds; }
};

// Keeps the uploads in call order as a kind and a value, such as "mat b", so one vector comparison
// checks the content, the order and the absence of extra reports.
struct Reports : PlayerSwitchReport {
    std::vector<std::string> lines;
    void UpLoadUserMaterial(const std::string& v) override { lines.push_back("mat " + v); }
    void UpLoadUserAutoMove(const std::string& v) override { lines.push_back("move " + v); }
    void UpLoadUserAutoChangeColor(const std::string& v) override { lines.push_back("color " + v); }
    void UpLoadUserTheme(const std::string& v) override { lines.push_back("theme " + v); }
};

class PlayerSwitches : public ResMgrWorld {
protected:
    PlayerSwitches() {
        hw->Provide<PlayerSwitchConfig>(config);
        hw->Provide<PlayerSwitchReport>(reports);
    }
    // Ends this manager as the end of a process would, so that the next one is a new run.
    void EndRun(ResMgr& manager) {
        // Immediate destruction matters: the next Make would otherwise meet a living manager and
        // be the one that gives way. The preferences are left alone, and the lines are cleared so
        // that the next run's reports stand by themselves.
        hw->DestroyImmediate(manager.gameObject());
        reports.lines.clear();
    }

    Config config;
    Reports reports;
};

TEST_F(PlayerSwitches, AFirstRunDrawsEachSwitchOnceStoresItAndReportsIt) {
    config.firstAds = 1;
    ResMgr& first = Make();
    hw.Step();
    // The draw may differ between test runs, so the outcome is read from the manager and the
    // stored and reported values are compared with it.
    const int mat = static_cast<int>(first.sequinMatAB);
    EXPECT_TRUE(mat == 1 || mat == 2) << mat;  // SequinB or MaoDingC
    EXPECT_EQ(prefs.GetInt("SequinMatAB", -1), mat);
    EXPECT_EQ(prefs.GetInt("enterGameAds", -1), first.enterGameAds ? 1 : 0);
    EXPECT_EQ(prefs.GetInt("AutoColor", -1), first.autoColor ? 1 : 0);
    EXPECT_EQ(prefs.GetInt("AutoToggle", -1), 1);
    EXPECT_EQ(prefs.GetInt("ThemeType", -1), 0);
    EXPECT_EQ(first.theme, Theme::Black);
    EXPECT_EQ(prefs.GetInt("FirstInShowAds", -1), 1);
    EXPECT_FALSE(first.firstInShowAds) << "the first entry's rule applies from the next run on";
    EXPECT_EQ(reports.lines, (std::vector<std::string>{mat == 1 ? "mat b" : "mat c", "move on",
                                                       first.autoColor ? "color on" : "color off",
                                                       "theme black", "theme black"}));

    // The next run keeps every draw, whatever the configuration says now, and reports only the
    // theme.
    const bool enterAds = first.enterGameAds, autoColor = first.autoColor;
    EndRun(first);
    // Each setting is now the opposite of what was drawn: a stored look of 1 meets a configured 2,
    // and ads drawn on meet a configured 0. A manager that preferred the configuration would fail
    // all three comparisons. firstAds falls back to 0 too, yet the stored 1 must still win.
    config = Config{};
    config.enterAds = enterAds ? 0 : 1;
    config.mat = mat == 1 ? 2 : 1;
    config.color = autoColor ? 0 : 1;
    ResMgr& second = Make();
    hw.Step();
    EXPECT_EQ(static_cast<int>(second.sequinMatAB), mat);
    EXPECT_EQ(second.enterGameAds, enterAds);
    EXPECT_EQ(second.autoColor, autoColor);
    EXPECT_TRUE(second.firstInShowAds);
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"theme black"}));
}

TEST_F(PlayerSwitches, ConfiguredValuesAreTakenAndALookOutsideTheLooksIsDrawnInstead) {
    struct Case {
        int enterAds, mat, color;
        bool wantAds;
        int wantMat;  // -1: drawn, 1 or 2
        bool wantColor;
    };
    // Looks 5 and 0 are taken as given, while 99 is no look and gives a draw of 1 or 2. The color
    // switch counts 7 as on, just like 1.
    for (const Case c : {Case{0, 5, 0, false, 5, false}, Case{1, 0, 7, true, 0, true},
                         Case{1, 99, 1, true, -1, true}}) {
        // A stored value wins over the configuration, so without this the second case would still
        // see the look 5 stored by the first.
        prefs.DeleteAll();
        config.enterAds = c.enterAds;
        config.mat = c.mat;
        config.color = c.color;
        // No frame is stepped here: the switches must be settled and stored by the time Make
        // returns.
        ResMgr& made = Make();
        EXPECT_EQ(made.enterGameAds, c.wantAds);
        EXPECT_EQ(made.autoColor, c.wantColor);
        const int mat = static_cast<int>(made.sequinMatAB);
        if (c.wantMat < 0) {
            EXPECT_TRUE(mat == 1 || mat == 2) << mat;
        } else {
            EXPECT_EQ(mat, c.wantMat);
        }
        EXPECT_EQ(prefs.GetInt("SequinMatAB", -1), mat);
        EndRun(made);
    }
    // A stored look that is none of the looks is drawn again.
    prefs.SetInt("SequinMatAB", -4);
    // With -4 stored, the configuration is asked again and its 3 is StarD, so a rejected stored
    // value ends like a missing one.
    config.mat = 3;
    EXPECT_EQ(Make().sequinMatAB, SequinMatAB::StarD);
}

TEST_F(PlayerSwitches, OnlyTheFirstManagerLivesAndTheSecondChangesNothing) {
    ResMgr& first = Make("First");
    // Moves the stored theme from the default 0 to 1, so a second manager that stored its own
    // default would show up in the last check.
    first.SetUITheme();  // white
    ResMgr& second = Make("Second");
    hw.Step();
    EXPECT_EQ(ResMgr::Instance(), &first);
    EXPECT_EQ(hw->FindObjectOfType<ResMgr>(), &first);
    // The object named Second stays in the world and only its component is gone, which is why the
    // reference to it is not read after the step.
    EXPECT_EQ(hw->Find("Second")->GetComponent<ResMgr>(), nullptr);
    EXPECT_EQ(prefs.GetInt("ThemeType", -1), 1);
    (void)second;
}

TEST_F(PlayerSwitches, TheThemeEventShowsTheStoredAndTheTemporaryTheme) {
    ResMgr& manager = Make();
    hw.Step();
    std::vector<Theme> shown;
    const int id = manager.themeChange.Subscribe([&](Theme t) { shown.push_back(t); });
    // Looks the source up afresh on each call. The dereference needs a living manager, since the
    // source gives an empty result once the manager is gone.
    auto current = [&] { return *hw->Use<ThemeSource>().CurrentTheme(); };
    reports.lines.clear();

    manager.SetUITheme();
    EXPECT_EQ(prefs.GetInt("ThemeType", -1), 1);
    EXPECT_EQ(current(), Theme::White);
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"theme white"}));

    // From the stored White, three temporary changes give Black, White, Black, and the reset
    // returns to White. With the first SetUITheme that makes the five events expected below, while
    // the stored value stays 1.
    manager.ChangeUIThemeTempor();
    EXPECT_EQ(current(), Theme::Black);
    manager.ChangeUIThemeTempor();
    EXPECT_EQ(current(), Theme::White);
    manager.ChangeUIThemeTempor();
    manager.ResetUITheme();
    EXPECT_EQ(current(), Theme::White);
    EXPECT_EQ(shown, (std::vector<Theme>{Theme::White, Theme::Black, Theme::White, Theme::Black,
                                         Theme::White}));
    EXPECT_EQ(prefs.GetInt("ThemeType", -1), 1) << "a temporary theme is never stored";

    manager.themeChange.Unsubscribe(id);
    EndRun(manager);
    EXPECT_FALSE(hw->Use<ThemeSource>().CurrentTheme()) << "the manager withdrew as it went";
    EXPECT_EQ(Make().theme, Theme::White) << "the stored theme is loaded";
    EXPECT_EQ(prefs.GetInt("ThemeType", -1), 1);
}

}  // namespace
}  // namespace sparvo
