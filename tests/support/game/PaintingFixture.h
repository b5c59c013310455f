#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/LaunchOptions.h"
#include "board/SequinDocument.h"
#include "board/painting/GamingUI.h"
#include "board/painting/PaintingAnalytics.h"
#include "board/painting/PaintingEffects.h"
#include "board/painting/PaintingLooks.h"
#include "board/painting/PaintingSound.h"
#include "board/painting/ToggleSequinSelect.h"
#include "catalog/screens/PromptUI.h"
#include "menus/MenuUI.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/HeadlessScreen.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace sparvo::testing {

// What the painting screen asks of the sound, the effects, the looks and the analytics, in order.
struct RecordedFeatures : PaintingSound, PaintingEffects, PaintingLooks, PaintingAnalytics {
    explicit RecordedFeatures(std::vector<std::string>& log) : said(log) {}
    void PlayMusicKey() override { said.push_back("note"); }
    void FlashingAreaSetUp() override { said.push_back("effect"); }
    void ChangeColor(Color c, bool) override;
    void TemplateEvent(const std::string& event, const ItemData&) override {
        said.push_back(event);
    }
    std::vector<std::string>& said;
};

// The game's texts in English, as the loading scene reads them for an English system.
void LoadEnglishTexts(World& world);

// The game scene with its painting screen, a picture document made to order and the player's
// taps; the features around the screen record what the screen asks of them.
class PaintingFixture : public ::testing::Test {
protected:
    static inline const Color kBlue = Color(0.2f, 0.4f, 1, 1);
    static inline const Color kRed = Color(1, 0.2f, 0.2f, 1);
    static inline const Color kGreen = Color(0.2f, 0.8f, 0.3f, 1);

    void SetUp() override {
        PlayerPrefs::Use(&prefs);
        LaunchOptions& launch = w->Service<LaunchOptions>();
        launch.folders.data = data.path();
        launch.folders.cache = data.path();
        GameScenes::Register(w.world());
        w->LoadScene(GameScenes::kGame);
        w.Step();
        LoadEnglishTexts(w.world());
        screen = GamingUI::Instance();
        ASSERT_NE(screen, nullptr);
        w->Provide<PaintingSound>(features);
        w->Provide<PaintingEffects>(features);
        w->Provide<PaintingLooks>(features);
        w->Provide<PaintingAnalytics>(features);
    }
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    static std::string Hex(Color c);
    // A document with one sequin per color, in a row.
    static std::string Document(const std::vector<Color>& colors);
    // Opens a picture and steps until its palette has popped in.
    void Open(const std::string& text, const std::string& picName = "pic");
    void TapAt(Vector2 screenPoint);
    void TapToggle(int number);
    void TapBack() { TapAt(ScreenCenterOf("BackButton")); }
    // A finished picture goes on through its replay to the share screen: steps until the share
    // screen is in front and taps its continue button.
    void ContinueFromShare();
    // A finger put down, moved there in steps of one frame, and lifted.
    void Drag(Vector2 from, Vector2 to, int moves = 8);
    // Paints a sequin as a player does: its color chosen on the palette when it is not chosen
    // yet, then a short stroke that begins on the sequin.
    void PaintByStroke(int sequin);
    Vector2 ScreenOf(int sequin);
    Vector2 ScreenCenterOf(const std::string& objectName);
    std::vector<ToggleSequinSelect*> Toggles() const { return screen->Toggles(); }
    float Alpha(const GameObject& object) const {
        return object.GetComponent<CanvasGroup>()->alpha;
    }
    bool MenuInFront() const { return MenuUI::Instance()->MCanvasGroup()->alpha == 1; }

    std::vector<std::string> said;
    RecordedFeatures features{said};
    HeadlessWorld w;
    HeadlessScreen pixels{w.world()};
    PreferenceStore prefs{":memory:"};
    TempFolder data;
    GamingUI* screen = nullptr;
};

}  // namespace sparvo::testing
