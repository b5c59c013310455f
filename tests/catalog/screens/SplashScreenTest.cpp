/*
 * Checks that the splash screen switches its notice and warning objects together, hands the play
 * time warning to the regulation service and keeps the first screen as the instance.
 */
#include <gtest/gtest.h>

#include "catalog/screens/PlayTimeRegulation.h"
#include "catalog/screens/SplashScreenUI.h"
#include "platform/engine/GameObject.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

TEST(SplashScreen, TheRegulationNoticeAndItsWarningShowAndHideTogether) {
    HeadlessWorld w;
    struct Regulation : PlayTimeRegulation {
        int warnings = 0;
        void ShowWarning() override { ++warnings; }
    } regulation;
    w->Provide<PlayTimeRegulation>(regulation);
    auto& screen = w.Spawn<SplashScreenUI>("SplashScreenUI");
    GameObject& notice = w->CreateObject("fcmText");
    GameObject& warning = w->CreateObject("anti_warning");
    screen.fcmText = &notice;
    screen.anti_warning = &warning;
    screen.ShowFcm(false);
    EXPECT_FALSE(notice.activeSelf());
    EXPECT_FALSE(warning.activeSelf());
    screen.ShowFcm(true);
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_TRUE(warning.activeSelf());
    // The warning object is optional: without it ShowFcm must still switch the notice.
    screen.anti_warning = nullptr;
    screen.ShowFcm(false);
    EXPECT_FALSE(notice.activeSelf());
    // The request goes to the provided service, which counts it, and needs no warning object.
    screen.ShowAntiWarning();
    EXPECT_EQ(regulation.warnings, 1);

    // A second screen in the same world must not take over Instance, so callers keep reaching the
    // first one.
    auto& second = w.Spawn<SplashScreenUI>("SplashScreenUI");
    EXPECT_EQ(SplashScreenUI::Instance(), &screen);
    EXPECT_NE(&second, &screen);
}

}  // namespace
}  // namespace sparvo
