/*
 * Loads the consent scene in a headless world for three pairs of language and kept theme and looks
 * at what the dialog shows. Each case installs an in-memory preference store of its own and fills
 * it before the world is made, so the scene meets only that case's values. The dialog is judged by
 * one expected text and by how dark its card is.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/LaunchOptions.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

using testing::HeadlessWorld;

std::vector<std::string> TextsUnder(const GameObject& root) {
    std::vector<std::string> texts;
    for (const Text* text : root.GetComponentsInChildren<Text>(true)) texts.push_back(text->text);
    return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The first start asks for consent in the player's language and the kept theme, before the
// loading scene has read either.
TEST(ConsentScene, TheDialogSpeaksThePlayersLanguageInTheKeptTheme) {
    struct Case {
        const char* language;
        int themeType;  // -1: none kept yet, a first run
        const char* agree;
        bool darkCard;  // the black theme's
    };
    for (const Case& c :
         {Case{"English", 1, "Agree and continue", false}, Case{"Chinese", 0, "同意并继续", true},
          Case{"English", -1, "Agree and continue", false}}) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.themeType));
        PreferenceStore prefs(":memory:");
        PlayerPrefs::Use(&prefs);
        // With -1 the key is left unset, and the third case expects the light card from a store
        // without a theme.
        if (c.themeType >= 0) prefs.SetInt("ThemeType", c.themeType);
        {
            HeadlessWorld w;
            Settings settings;
            settings.Set("language", c.language);
            w->Provide<Settings>(settings);
            // Set before the scene loads: GameScenesTest leaves it unset and is on the loading
            // scene after one step.
            w->Service<LaunchOptions>().askConsent = true;
            GameScenes::Register(w.world());
            w->LoadScene(GameScenes::kConsent);
            w.Step();
            ASSERT_EQ(w->activeSceneIndex(), GameScenes::kConsent) << "it waits for the player";
            GameObject* dialog = w->Find("UserChoose");
            ASSERT_TRUE(dialog && dialog->activeInHierarchy());
            EXPECT_TRUE(Holds(TextsUnder(*dialog), c.agree));
            const Image* card = w->Find("Card")->GetComponent<Image>();
            // Red below 0.5 counts as dark; comparing two bools makes a wrong card fail in either
            // direction.
            EXPECT_EQ(card->color.r < 0.5f, c.darkCard);
        }
        PlayerPrefs::Use(nullptr);
    }
}

}  // namespace
}  // namespace sparvo
