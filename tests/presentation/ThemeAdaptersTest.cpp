/*
 * Checks that the adapters carry a theme switch over to images, texts and sprite renderers, with
 * two kinds of theme source. Shown only answers which theme is current, so each switch needs a
 * frame before its effect is checked; Announced also has an event, and its listeners change within
 * the call to Show. Each fixture provides its source in SetUp, before a test adds an adapter.
 * Around this, the tests pin down what becomes of adapters that are disabled, hidden, copied or
 * destroyed around a switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/ThemeChangeImage.h"
#include "presentation/ThemeChangeImageColorTwo.h"
#include "presentation/ThemeChangeImageFour.h"
#include "presentation/ThemeChangeSpriteRender.h"
#include "presentation/ThemeChangeTemplateType.h"
#include "presentation/ThemeChangeTextColorFour.h"
#include "presentation/ThemeChangeTextColorTwo.h"
#include "presentation/ThemeSource.h"
#include "support/HeadlessWorld.h"

namespace sparvo {
namespace {

// Overrides nothing but CurrentTheme, so setting the theme calls nobody. That is why Switch steps
// the world before a test looks at the result.
struct Shown : ThemeSource {
    std::optional<Theme> CurrentTheme() const override { return theme; }
    Theme theme = Theme::Black;
};

// Each call makes a new sprite. The tests compare pointers, so two sprites are equal only when
// they are the same object.
SpritePtr Named(const char* name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    return sprite;
}

class ThemeAdapters : public ::testing::Test {
protected:
    void SetUp() override { w->Provide<ThemeSource>(shown); }
    void Switch(Theme theme) {
        shown.theme = theme;
        w.Step();
    }
    // The world works with this very object, as Switch relies on. Declared before the world, it is
    // destroyed after it.
    Shown shown;
    testing::HeadlessWorld w;
    SpritePtr hb = Named("hb"), hw = Named("hw"), nb = Named("nb"), nw = Named("nw");
};

TEST_F(ThemeAdapters, FourValueSwapsLeaveASpriteOfNeitherPairAlone) {
    Image& image = w.Spawn<Image>("Image");
    auto& four = image.gameObject().AddComponent<ThemeChangeImageFour>();
    four.toChange = &image;
    four.heigth_Black = hb, four.heigth_White = hw, four.normal_Black = nb, four.normal_White = nw;
    const SpritePtr other = Named("other");
    image.sprite = other;
    for (Theme theme : {Theme::White, Theme::Black, Theme::White}) {
        Switch(theme);
        EXPECT_EQ(image.sprite, other);
    }
    // The theme is White here. The sprite now shown selects the pair: nw belongs to the normal
    // pair, so Black turns it into nb, and hb then becomes hw under White.
    image.sprite = nw;
    Switch(Theme::Black);
    EXPECT_EQ(image.sprite, nb);
    image.sprite = hb;
    Switch(Theme::White);
    EXPECT_EQ(image.sprite, hw);

    Text& text = w.Spawn<Text>("Text");
    auto& colors = text.gameObject().AddComponent<ThemeChangeTextColorFour>();
    colors.toChange_text = &text;
    colors.heigth_White = Color(1, 0, 0, 1), colors.heigth_Black = Color(0, 1, 0, 1);
    colors.normal_White = Color(0, 0, 1, 1), colors.normal_Black = Color(1, 1, 0, 1);
    // The color is matched by value against the four. This gray is none of them and stays, while
    // normal_Black further down turns into normal_White.
    text.color = Color(0.5f, 0.5f, 0.5f, 1);
    Switch(Theme::Black);
    EXPECT_EQ(text.color, Color(0.5f, 0.5f, 0.5f, 1));
    text.color = colors.normal_Black;
    Switch(Theme::White);
    EXPECT_EQ(text.color, colors.normal_White);
}

TEST_F(ThemeAdapters, AnAdapterEnabledWhileWhiteShowsWhiteByTheEndOfItsFirstFrame) {
    Image& image = w.Spawn<Image>("Image");
    auto& two = image.gameObject().AddComponent<ThemeChangeImage>();
    two.toChange_Image = &image;
    two.black = nb, two.white = nw;
    auto& tint = image.gameObject().AddComponent<ThemeChangeImageColorTwo>();
    tint.toChange = &image;
    tint.black = Color(0, 0, 0, 1), tint.white = Color(1, 1, 1, 1);
    w.Step();
    EXPECT_EQ(image.sprite, nb);
    image.gameObject().SetActive(false);
    Switch(Theme::White);  // missed while disabled
    // No switch follows the return, so the adapters have to compare what they show with the
    // current theme themselves.
    image.gameObject().SetActive(true);
    w.Step();
    EXPECT_EQ(image.sprite, nw);
    EXPECT_EQ(image.color, Color(1, 1, 1, 1));
    EXPECT_TRUE(two.HasThemeChange);
}

TEST_F(ThemeAdapters, ABadgeMadeWhileWhiteKeepsItsSpriteUntilTheNextSwitch) {
    shown.theme = Theme::White;
    Image& badge = w.Spawn<Image>("Badge");
    auto& type = badge.gameObject().AddComponent<ThemeChangeTemplateType>();
    type.toChange = &badge;
    type.iap_Black = hb, type.iap_White = hw, type.reward_Black = nb, type.reward_White = nw;
    badge.sprite = nb;  // configured with the black reward sprite
    // Frames without a switch change nothing: the badge shows the black sprite although the theme
    // has been White from the start. The switch to Black finds nb already in place, and only the
    // one back to White turns it into nw.
    w.StepFrames(3);
    EXPECT_EQ(badge.sprite, nb);
    Switch(Theme::Black);
    EXPECT_EQ(badge.sprite, nb);
    Switch(Theme::White);
    EXPECT_EQ(badge.sprite, nw);
}

// A source that announces its changes, as the resource manager does.
struct Announced : ThemeSource {
    std::optional<Theme> CurrentTheme() const override { return theme; }
    Event<Theme>* ThemeChanges() override { return &changes; }
    void SwitchTheme() override { Show(theme == Theme::White ? Theme::Black : Theme::White); }
    void Show(Theme shown) {
        // The theme is stored before the event goes out, so a handler that asks CurrentTheme gets
        // the new theme, the same as its argument.
        theme = shown;
        changes.Invoke(shown);
    }
    Theme theme = Theme::Black;
    Event<Theme> changes;
};

class AnnouncedThemes : public ::testing::Test {
protected:
    void SetUp() override { w->Provide<ThemeSource>(source); }
    // Declared before the world, so the event outlives the adapters that are destroyed with the
    // world and take themselves off it.
    Announced source;
    testing::HeadlessWorld w;
    SpritePtr black = Named("black"), white = Named("white");
    Color dark{0.1f, 0.1f, 0.1f, 1}, light{0.9f, 0.9f, 0.9f, 1};
};

TEST_F(AnnouncedThemes, EveryAdapterTakesAChangeTheMomentItIsAnnounced) {
    Image& image = w.Spawn<Image>("Image");
    auto& sprite = image.gameObject().AddComponent<ThemeChangeImage>();
    sprite.toChange_Image = &image;
    sprite.black = black, sprite.white = white;
    auto& tint = image.gameObject().AddComponent<ThemeChangeImageColorTwo>();
    tint.toChange = &image;
    tint.black = dark, tint.white = light;
    Text& text = w.Spawn<Text>("Text");
    auto& ink = text.gameObject().AddComponent<ThemeChangeTextColorTwo>();
    ink.toChange_Text = &text;
    // The text runs opposite to the tint above, light on the black theme and dark on the white
    // one, so a theme taken the wrong way round shows up in both.
    ink.black = light, ink.white = dark;
    SpriteRenderer& renderer = w.Spawn<SpriteRenderer>("Renderer");
    auto& dot = renderer.gameObject().AddComponent<ThemeChangeSpriteRender>();
    dot.toChangeRenderer = &renderer;
    dot.black = black, dot.white = white;
    // The adapters take the current theme and join the event by the end of this step. The Show
    // calls below depend on that, as no further frame follows.
    w.Step();
    EXPECT_EQ(image.sprite, black);
    EXPECT_EQ(renderer.sprite, black);
    EXPECT_EQ(dot.curSprite, black);
    for (Theme theme : {Theme::White, Theme::Black, Theme::White}) {
        source.Show(theme);  // no frame in between
        const bool isWhite = theme == Theme::White;
        EXPECT_EQ(image.sprite, isWhite ? white : black);
        EXPECT_EQ(image.color, isWhite ? light : dark);
        EXPECT_EQ(text.color, isWhite ? dark : light);
        EXPECT_EQ(renderer.sprite, isWhite ? white : black);
        EXPECT_EQ(dot.curSprite, renderer.sprite);
    }
}

TEST_F(AnnouncedThemes, AnAdapterDisabledDuringASwitchCatchesUpOnItsFirstFrameBack) {
    Text& text = w.Spawn<Text>("Text");
    auto& ink = text.gameObject().AddComponent<ThemeChangeTextColorTwo>();
    ink.toChange_Text = &text;
    ink.black = light, ink.white = dark;
    SpriteRenderer& renderer = w.Spawn<SpriteRenderer>("Renderer");
    auto& dot = renderer.gameObject().AddComponent<ThemeChangeSpriteRender>();
    dot.toChangeRenderer = &renderer;
    dot.black = black, dot.white = white;
    w.Step();
    ink.SetEnabled(false);
    dot.SetEnabled(false);
    source.Show(Theme::White);
    EXPECT_EQ(text.color, light) << "a disabled adapter does not listen";
    EXPECT_EQ(renderer.sprite, white) << "the sprite renderer's adapter listens from its start on";
    // The text adapter misses these two switches as well. What counts is the theme it comes back
    // to, not how many changes it missed.
    source.Show(Theme::Black);
    source.Show(Theme::White);
    ink.SetEnabled(true);
    w.Step();
    EXPECT_EQ(text.color, dark);
    // One handler for each adapter: the renderer's kept its own while disabled, and the text's has
    // joined again once, not twice.
    EXPECT_EQ(source.changes.HandlerCount(), 2u);
}

TEST_F(AnnouncedThemes, ADestroyedAdapterLeavesTheEventAndAThemeButtonSwitches) {
    Image& image = w.Spawn<Image>("Image");
    auto& button = image.gameObject().AddComponent<ThemeChangeImage>();
    button.toChange_Image = &image;
    button.black = black, button.white = white;
    SpriteRenderer& renderer = w.Spawn<SpriteRenderer>("Renderer");
    // It gets no sprites, as only its handler on the event matters here.
    renderer.gameObject().AddComponent<ThemeChangeSpriteRender>().toChangeRenderer = &renderer;
    w.Step();
    EXPECT_EQ(source.changes.HandlerCount(), 2u);
    // The button asks the source to switch, from Black to White, and its own image changes through
    // the event that follows, without a frame.
    button.ChangeTheme();
    EXPECT_EQ(source.theme, Theme::White);
    EXPECT_EQ(image.sprite, white);
    // The handlers are counted after the step, when both objects are gone. From then on the
    // references to the images, adapters and renderer above must not be used.
    w.world().Destroy(renderer.gameObject());
    w.world().Destroy(image.gameObject());
    w.Step();
    EXPECT_EQ(source.changes.HandlerCount(), 0u);
    source.Show(Theme::Black);  // reaches nothing that is gone
}

TEST_F(AnnouncedThemes, ABadgeHiddenBeforeItsStartCatchesUpWithASwitchWhenShown) {
    Image& badge = w.Spawn<Image>("Badge");
    auto& type = badge.gameObject().AddComponent<ThemeChangeTemplateType>();
    type.toChange = &badge;
    type.reward_Black = black, type.reward_White = white;
    badge.sprite = black;
    badge.gameObject().SetActive(false);  // a cell that needs no badge yet
    w.Step();
    source.Show(Theme::White);
    w.Step();
    badge.gameObject().SetActive(true);
    w.Step();
    // Unlike the badge made while White, this one was made under Black, so the switch it missed
    // while hidden has to be caught up. The next change then reaches it at once, without a step.
    EXPECT_EQ(badge.sprite, white);
    source.Show(Theme::Black);
    EXPECT_EQ(badge.sprite, black);
}

TEST_F(AnnouncedThemes, ACopyOfAListeningAdapterListensOnItsOwn) {
    Text& text = w.Spawn<Text>("Text");
    auto& ink = text.gameObject().AddComponent<ThemeChangeTextColorTwo>();
    ink.toChange_Text = &text;
    ink.black = light, ink.white = dark;
    w.Step();
    // The copied adapter needs a handler of its own, which makes two. Destroying the copy must
    // take off that one and leave the original's in place.
    Text& copy = w->Instantiate(text);
    w.Step();
    EXPECT_EQ(source.changes.HandlerCount(), 2u);
    w.world().Destroy(copy.gameObject());
    w.Step();
    source.Show(Theme::White);
    EXPECT_EQ(text.color, dark) << "the original still listens";
    EXPECT_EQ(source.changes.HandlerCount(), 1u);
}

TEST_F(AnnouncedThemes, TheSpriteRenderersAdapterStartsFromWhiteAndKeepsItsChoiceWithoutARenderer) {
    GameObject& object = w->CreateObject("Dot");
    // Inactive while the sprites are set, so they are in place when the adapter wakes. Activating
    // it gives curSprite the white sprite at once, and the first frame then brings it to the
    // source's theme, Black. No renderer is ever assigned, yet curSprite keeps following the
    // theme.
    object.SetActive(false);
    auto& dot = object.AddComponent<ThemeChangeSpriteRender>();
    dot.black = black, dot.white = white;
    object.SetActive(true);
    EXPECT_EQ(dot.curSprite, white);
    w.Step();
    EXPECT_EQ(dot.curSprite, black);
    source.Show(Theme::White);
    EXPECT_EQ(dot.curSprite, white);
}

}  // namespace
}  // namespace sparvo
