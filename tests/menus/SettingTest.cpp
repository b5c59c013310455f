/*
 * Tests the settings panel with a gallery built behind it, and measures the contrast of the menu's
 * two palettes. Each panel test starts with Open(), taps objects by their scene path, and then
 * reads back the switches, the stored preferences and the colors. The current theme lives in
 * ResMgr, so a theme tap is judged both there and by what the panel, the grid and the tabs show.
 * The palette test at the end needs no scene and works on the color tables alone.
 */
#include <string>

#include "MenuFixture.h"
#include "catalog/ResMgr.h"
#include "menus/Item.h"
#include "menus/MenuColors.h"
#include "menus/MenuThemeTint.h"
#include "menus/SettingBuilder.h"
#include "menus/SettingUI.h"
#include "platform/render/Contrast.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sparvo {
namespace {

using testing::MenuFixture;

class Setting : public MenuFixture {
protected:
    // The panel is built under `canvas`, so the menu has to be built first. The catalog holds one
    // plain template and one of type 1, whose cell gives the badge test its reward badge.
    void Open() {
        w.Spawn<ResMgr>("ResMgr");
        Build(Catalog({{"rose"}, {"kiwi", 1}}));
        ui = &SettingBuilder::Build(w.world(), canvas->transform());
        w.Step();
        ui->Show();
        w.StepFor(0.5);
    }
    // The holder's first child is the face for on and the second the face for off. Just one of
    // them may be active, so a switch showing both faces does not count as on.
    bool On(const SettingUI::Switch& shown) {
        return shown.holder->transform().GetChild(0)->gameObject().activeSelf() &&
               !shown.holder->transform().GetChild(1)->gameObject().activeSelf();
    }
    SettingUI* ui = nullptr;
};

TEST_F(Setting, AFreshInstallHasEverySwitchOnAndATapTurnsOneOffAndStoresIt) {
    Open();
    // Showing the panel must not write a default: the switch is on although nothing is stored.
    EXPECT_FALSE(PlayerPrefs::HasKey("MusicState"));
    for (const SettingUI::Switch* shown : {&ui->music, &ui->sound, &ui->topTic, &ui->recommend})
        EXPECT_TRUE(On(*shown));
    Tap(Object("Canvas/SettingUI/bg/Music"));
    // The stored value is reversed: 1 means off and 0 means on, so a missing key and a stored 0
    // both show the switch on.
    EXPECT_EQ(PlayerPrefs::GetInt("MusicState"), 1);
    EXPECT_FALSE(On(ui->music));
    EXPECT_TRUE(On(ui->sound));
    Tap(Object("Canvas/SettingUI/bg/Music"));
    EXPECT_EQ(PlayerPrefs::GetInt("MusicState"), 0);
    EXPECT_TRUE(On(ui->music));
}

TEST_F(Setting, TwoThemeTapsCloserThanHalfASecondSwitchOnce) {
    Open();
    ResMgr& resources = *ResMgr::Instance();
    const Theme before = resources.theme;
    Tap(Object("Canvas/SettingUI/bg/Theme"));
    // The second tap falls inside the half second and is ignored. With two themes, a second switch
    // would lead back to `before`, which is what the inequality rules out.
    w.StepFor(0.3);
    Tap(Object("Canvas/SettingUI/bg/Theme"));
    EXPECT_NE(resources.theme, before);
    EXPECT_EQ(On(ui->theme), resources.theme == Theme::White);
    // Now the half second is over, counted from either earlier tap, so this tap counts and brings
    // the first theme back.
    w.StepFor(0.6);
    Tap(Object("Canvas/SettingUI/bg/Theme"));
    EXPECT_EQ(resources.theme, before);
}

TEST_F(Setting, TheThemeSwitchRecolorsThePanelAtOnceAndBack) {
    Open();
    // Both references are taken once and read after each tap, so the switch has to recolor these
    // same components; a panel rebuilt with new ones would leave them dangling.
    const Image& box = *Object("Canvas/SettingUI/bg").GetComponent<Image>();
    const Text& title =
        *Object("Canvas/SettingUI/bg").transform().GetChild(0)->gameObject().GetComponent<Text>();
    EXPECT_EQ(box.color, MenuColors::For(Theme::Black).popUp);
    EXPECT_EQ(title.color, MenuColors::For(Theme::Black).text);
    Tap(Object("Canvas/SettingUI/bg/Theme"));
    EXPECT_EQ(box.color, MenuColors::For(Theme::White).popUp);
    EXPECT_EQ(title.color, MenuColors::For(Theme::White).text);
    EXPECT_TRUE(On(ui->theme));
    EXPECT_EQ(PlayerPrefs::GetInt("ThemeType"), 1);
    w.StepFor(0.6);
    Tap(Object("Canvas/SettingUI/bg/Theme"));
    EXPECT_EQ(box.color, MenuColors::For(Theme::Black).popUp);
    EXPECT_EQ(title.color, MenuColors::For(Theme::Black).text);
}

TEST_F(Setting, ASwitchRedrawsTheGridsRewardBadgesAndRelabelsTheTabs) {
    testing::AdvertsOn adverts;
    // The advert policy is provided before the menu is built, so the cells are filled with adverts
    // on.
    w->Provide<GalleryAdverts>(adverts);
    Open();
    Image* shown = nullptr;
    // The cell is found by its visible badge and not by its place in the grid, so the order of the
    // catalog does not matter here.
    for (GameObject* cell : GalleryCells()) {
        Image& badge = *cell->GetComponent<Item>()->templateType_Image;
        if (badge.gameObject().activeInHierarchy()) shown = &badge;
    }
    ASSERT_NE(shown, nullptr) << "the reward cell shows its badge";
    Image& badge = *shown;
    EXPECT_EQ(badge.sprite, MenuThemeTint::RewardBadgeSprite(Theme::Black));
    const Text& chosen = *gallery->gallery_Text;
    const Text& other = *gallery->works_Text;
    Tap(Object("Canvas/SettingUI/bg/Theme"));
    EXPECT_EQ(badge.sprite, MenuThemeTint::RewardBadgeSprite(Theme::White));
    // If both themes shared one sprite, the check above would pass without a redraw; this one
    // rules that out.
    EXPECT_NE(badge.sprite, MenuThemeTint::RewardBadgeSprite(Theme::Black));
    EXPECT_EQ(chosen.color, MenuColors::For(Theme::White).textHeigth);
    EXPECT_EQ(other.color, MenuColors::For(Theme::White).textNormal);
    w.StepFor(0.6);
    Tap(Object("Canvas/SettingUI/bg/Theme"));
    EXPECT_EQ(badge.sprite, MenuThemeTint::RewardBadgeSprite(Theme::Black));
    EXPECT_EQ(chosen.color, MenuColors::For(Theme::Black).textHeigth);
}

// `top` laid over `under` by its alpha.
Color Over(Color top, Color under) {
    // Plain alpha blending onto an opaque color: white at alpha 0.5 over black gives 0.5 in each
    // channel, alpha 1 gives `top` itself and alpha 0 gives `under`.
    const float a = top.a;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a),
            top.b * a + under.b * (1 - a), 1};
}

TEST(MenuThemes, EveryTextOnItsBackgroundReadsAtLeastFourAndAHalfToOneInBothThemes) {
    using Role = Color MenuColors::*;
    struct Pair {
        const char* what;
        Role text, back;
    };
    // The roles are pointers to members, so this one table serves both palettes. A new pairing of
    // text and surface in the menu needs a row here to be measured.
    const Pair pairs[] = {
        {"a title on the page", &MenuColors::text, &MenuColors::background},
        {"the game's name in the header", &MenuColors::text, &MenuColors::header},
        {"a card's text", &MenuColors::text, &MenuColors::card},
        {"a pop-up's title", &MenuColors::text, &MenuColors::popUp},
        {"a quiet text on the page", &MenuColors::textNormal, &MenuColors::background},
        {"a quiet text on a card", &MenuColors::textNormal, &MenuColors::card},
        {"a pop-up's body", &MenuColors::textNormal, &MenuColors::popUp},
        {"a tab not chosen", &MenuColors::textNormal, &MenuColors::tabBar},
        {"the chosen tab", &MenuColors::textHeigth, &MenuColors::tabBar},
        {"the delete label of a pop-up", &MenuColors::textHeigth, &MenuColors::popUp},
        {"a main button", &MenuColors::buttonText, &MenuColors::accent},
        {"another button", &MenuColors::buttonText, &MenuColors::quiet},
        {"the new badge", &MenuColors::buttonText, &MenuColors::badgeNew},
    };
    for (Theme theme : {Theme::Black, Theme::White}) {
        const MenuColors& colors = MenuColors::For(theme);
        for (const Pair& pair : pairs) {
            // A surface may be translucent, and contrast is defined for the color that is finally
            // seen, so it is first laid over the page's background. An opaque surface comes out
            // unchanged.
            const Color back = Over(colors.*pair.back, colors.background);
            EXPECT_GE(ContrastRatio(colors.*pair.text, back), 4.5f)
                << pair.what << (theme == Theme::White ? " (white)" : " (black)");
        }
    }
    // Contrast is the same with light and dark exchanged, so a dark palette would pass the loop
    // above as the white theme. Luminance runs from 0 for black to 1 for white and settles which
    // is which.
    const MenuColors& white = MenuColors::For(Theme::White);
    for (Role back : {&MenuColors::background, &MenuColors::header, &MenuColors::card,
                      &MenuColors::popUp, &MenuColors::tabBar})
        EXPECT_GT(RelativeLuminance(white.*back), 0.8f) << "the white theme's surfaces are light";
    EXPECT_LT(RelativeLuminance(white.text), 0.05f) << "and its text is dark";
}

}  // namespace
}  // namespace sparvo
