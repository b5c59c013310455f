/*
 * Builds the share screen's objects in code and connects them to a ShareCanvas. Build nests two
 * canvas groups, one on the panel for the whole screen and one on "Content" for the fade, and
 * hangs the buttons below the second. Pill makes each button and enters its face and caption in
 * the screen's tinted list with a color role; the colors themselves come from
 * ShareCanvas::ApplyTheme when the screen is shown. The finished screen is returned hidden.
 */
#include "share/ShareScreen.h"

#include <functional>
#include <string>

#include "board/painting/PaintingArt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Texts.h"
#include "share/ShareCanvas.h"
#include "share/ShareColors.h"

namespace sparvo {

namespace {

constexpr Color ShareColors::*kQuiet = &ShareColors::button;
constexpr Color ShareColors::*kAccent = &ShareColors::accent;

// Uses one point as both the lower and the upper anchor, so the element keeps its fixed size when
// the parent's size changes.
RectTransform& Element(World& world, Transform& parent, const std::string& name, Vector2 anchor,
                       Vector2 position, Vector2 size) {
    GameObject& object = world.CreateObject(name, &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.Place(anchor, anchor, position, size);
    return rect;
}

CanvasGroup& Group(World& world, Transform& parent, const std::string& name) {
    RectTransform& rect = Element(world, parent, name, {0, 0}, {0, 0}, {0, 0});
    // The zero size given above does not matter, because Stretch makes the group fill its parent.
    rect.Stretch();
    return rect.gameObject().AddComponent<CanvasGroup>();
}

std::string TextOf(World& world, const std::string& id) {
    return world.Use<Texts>().Localize(id);
}

// A rounded button with a caption, in the theme's colors: `face` and the caption's ink that goes
// with it.
Button& Pill(World& world, ShareCanvas& screen, Transform& parent, const std::string& name,
             const std::string& text, Vector2 anchor, Vector2 position, Vector2 size,
             Color ShareColors::*face, int fontSize, std::function<void()> onClick) {
    RectTransform& rect = Element(world, parent, name, anchor, position, size);
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = PaintingArt::RoundedPanel();
    image.type = Image::Type::Sliced;
    Button& button = rect.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    button.onClick.AddListener(std::move(onClick));
    GameObject& label = world.CreateObject("Text", &rect.transform());
    label.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    Text& caption = label.AddComponent<Text>();
    caption.text = text;
    caption.fontSize = fontSize;
    // Touches pass the caption and land on the button's own image.
    caption.raycastTarget = false;
    screen.tinted.push_back({nullptr, nullptr, &button, face});
    // The ink follows from the face: an accent face gets accentText, any other face gets
    // buttonText. A new kind of face would need its own case here.
    screen.tinted.push_back(
        {nullptr, &caption, nullptr,
         face == kAccent ? &ShareColors::accentText : &ShareColors::buttonText});
    return button;
}

}  // namespace

ShareCanvas& ShareScreen::Build(World& world, Transform& canvas) {
    GameObject& panel = world.CreateObject("ShareCanvas", &canvas);
    panel.AddComponent<RectTransform>().Stretch();
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    ShareCanvas& screen = panel.AddComponent<ShareCanvas>();
    Ref<ShareCanvas> self(screen);
    // Wraps a method of the screen as a click handler. The handler holds a Ref, so a click after
    // the screen is destroyed does nothing.
    auto on = [self](void (ShareCanvas::*action)()) {
        return [self, action] {
            if (ShareCanvas* s = self.Get()) (s->*action)();
        };
    };
    Transform& root = panel.transform();
    CanvasGroup& content = Group(world, root, "Content");
    screen.canvas = &content;
    Transform& inside = content.transform();

    // The top: looks on the left, the theme on the right, reset view between while moved.
    CanvasGroup& canHide = Group(world, inside, "CanHidePanel");
    screen.canHidePanel = &canHide;
    Button& theme =
        Pill(world, screen, canHide.transform(), "ThemeButton", TextOf(world, "ID_THEME"), {1, 1},
             {-190, -140}, {300, 120}, kQuiet, 44, on(&ShareCanvas::OnClickThemeSwitch));
    (void)theme;
    Button& looks =
        Pill(world, screen, canHide.transform(), "SequinLookButton", TextOf(world, "ID_LOOKS"),
             {0, 1}, {190, -140}, {300, 120}, kQuiet, 44, on(&ShareCanvas::OnClickSequinLook));
    screen.sequinButton = &looks.gameObject();
    // Stays off until ShareCanvas::Show finds that a PaintingLooks is provided.
    looks.gameObject().SetActive(false);
    RectTransform& hand =
        Element(world, canHide.transform(), "ToturialHand", {0, 1}, {190, -280}, {120, 120});
    Image& handImage = hand.gameObject().AddComponent<Image>();
    handImage.sprite = PaintingArt::Hand();
    // The hand is only a pointer and lets taps through to what lies behind it.
    handImage.raycastTarget = false;
    screen.toturialHand = &hand.gameObject();
    hand.gameObject().SetActive(false);

    CanvasGroup& moved = Group(world, inside, "MoveScaleShow");
    screen.moveScaleShow = &moved;
    Pill(world, screen, moved.transform(), "ResetViewButton", TextOf(world, "ID_RESET_VIEW"),
         {0.5f, 1}, {0, -140}, {360, 120}, kAccent, 44, on(&ShareCanvas::ResetMoveScale));

    // The bar at the bottom, with its panel of share targets above the share button.
    RectTransform& barRoot = Element(world, inside, "ButtonBG", {0.5f, 0}, {0, 0}, {1080, 520});
    // With the pivot on the lower edge, y = 0 has the bar standing on the bottom of the screen and
    // y = -520, its height, puts it just below.
    barRoot.pivot = {0.5f, 0};
    screen.buttonBar = &barRoot;
    Transform& bar = barRoot.transform();
    RectTransform& back = Element(world, bar, "BarBack", {0.5f, 0}, {0, 0}, {1080, 400});
    back.pivot = {0.5f, 0};
    Image& backImage = back.gameObject().AddComponent<Image>();
    screen.tinted.push_back({&backImage, nullptr, nullptr, &ShareColors::bar});
    const float row = 300;
    const std::pair<const char*, std::pair<std::string, void (ShareCanvas::*)()>> buttons[] = {
        {"SaveButton", {TextOf(world, "ID_SAVE_VIDEO"), &ShareCanvas::OnClickSave}},
        {"SaveGifButton", {TextOf(world, "ID_SAVE_GIF"), &ShareCanvas::OnClickSaveGif}},
        {"ShareButton", {TextOf(world, "ID_SHARE"), &ShareCanvas::OnClickShare}},
        {"ReplayButton", {TextOf(world, "ID_REPLAY"), &ShareCanvas::OnClickAnimation}},
    };
    // Four buttons, 240 wide and 260 apart, stand at -390, -130, 130 and 390: a gap of 20 between
    // them and the row centered on the bar.
    float x = -390;
    for (const auto& [name, entry] : buttons) {
        Pill(world, screen, bar, name, entry.first, {0.5f, 0}, {x, row}, {240, 120}, kQuiet, 40,
             on(entry.second));
        x += 260;
    }
    GameObject& targets = world.CreateObject("Share", &bar);
    // The x of 130 is that of the third button in the row, "ShareButton", which opens this panel.
    targets.AddComponent<RectTransform>().Place({0.5f, 0}, {0.5f, 0}, {130, 470}, {520, 130});
    Image& targetsBack = targets.AddComponent<Image>();
    targetsBack.sprite = PaintingArt::RoundedPanel();
    targetsBack.type = Image::Type::Sliced;
    screen.tinted.push_back({&targetsBack, nullptr, nullptr, &ShareColors::bar});
    Pill(world, screen, targets.transform(), "ShareImageButton", TextOf(world, "ID_SHARE_IMAGE"),
         {0.5f, 0.5f}, {-125, 0}, {240, 100}, kAccent, 38, on(&ShareCanvas::OnClickShareImage));
    Pill(world, screen, targets.transform(), "ShareVideoButton", TextOf(world, "ID_SHARE_VIDEO"),
         {0.5f, 0.5f}, {125, 0}, {240, 100}, kAccent, 38, on(&ShareCanvas::OnCLickShareVideo));
    targets.SetActive(false);
    screen.share = &targets;

    // Holds the continue button, so it gives way to the reset button while the view is moved. As a
    // child of the bar it also slides away with it.
    CanvasGroup& rest = Group(world, bar, "MoveScaleHide");
    screen.moveScaleHide = &rest;
    Pill(world, screen, rest.transform(), "ContinueButton", TextOf(world, "ID_CONTINUE"), {0.5f, 0},
         {0, 120}, {640, 140}, kAccent, 52, on(&ShareCanvas::OnClickContinue));

    // A triangle pointing down while the bar is out; the button turns over with the bar.
    Button& showHide = Pill(world, screen, inside, "ShowOrHideButton", "▼", {1, 0}, {-80, 600},
                            {110, 90}, kQuiet, 56, on(&ShareCanvas::OnClickShowShare));
    // ShareCanvas mirrors this image's transform, and the triangle, being its child, turns over
    // with it.
    screen.showOrHide_Button = showHide.gameObject().GetComponent<Image>();

    screen.mCanvasGroup = &group;
    screen.Hide();
    // The first Show fades from the alpha it finds, so the content has to start at 0 to fade in.
    content.alpha = 0;
    return screen;
}

}  // namespace sparvo
