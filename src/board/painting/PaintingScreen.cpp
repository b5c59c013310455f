/*
 * Builds the painting screen's object tree in code and hands the pieces to GamingUI through its
 * fields. Build creates the panel inactive, adds GamingUI early so that the helpers can fill it
 * in, and activates the panel last, when every reference is set. Sibling order decides what is
 * drawn on top, so the order of the calls matters as well as their arguments. The top bar, tools
 * and bottom bar start out of sight; the animator clips bring in the first two, and GamingUI
 * receives the bottom bar as a field.
 */
#include "board/painting/PaintingScreen.h"

#include "board/painting/GamingUI.h"
#include "board/painting/PaintingArt.h"
#include "board/painting/PaletteBar.h"
#include "board/painting/PaletteEdges.h"
#include "board/painting/ToggleSequinSelect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SceneUi.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTweens.h"
#include "presentation/MultiLanguage.h"
#include "presentation/ThemeTint.h"

namespace sparvo {

namespace {

using namespace scene_ui;

// The alpha here holds for the bottom bar only: the top bar's backing replaces it with 1 and the
// palette's edge fades with 0.
const Color kBar{0.1f, 0.11f, 0.16f, 0.92f};
const Color kTool{0.93f, 0.35f, 0.45f, 1};
const Color kBadge{1, 0.78f, 0.25f, 1};
const Color kInk{0.16f, 0.17f, 0.22f, 1};
const Color kGold{1, 0.8f, 0.3f, 1};
// Serves as the bar's height and also as its hidden offset: with the pivot on its top edge, a bar
// at y = 260 has its lower edge exactly on the canvas's top.
constexpr float kTopBarHeight = 260;
constexpr float kTopBarBackingOverhang = 60;
constexpr float kEdgeFadeWidth = 64;

// Both anchors are the same point, so `size` is the real size. Callers that spread the anchors
// afterwards turn sizeDelta into a difference from the parent's size, which is why they pass or
// set 0 or a negative width.
RectTransform& Element(World& world, Transform& parent, const std::string& name, Vector2 anchor,
                       Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject& object = world.CreateObject(name, &parent);
    return object.AddComponent<RectTransform>().Place(anchor, anchor, position, size, pivot);
}

Image& Picture(World& world, Transform& parent, const std::string& name, SpritePtr sprite,
               Color color, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rect = Element(world, parent, name, anchor, position, size);
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

Text& Caption(World& world, Transform& parent, const std::string& text, int size, Color color,
              Vector2 position, Vector2 box) {
    Text& label = Label(world, parent, text, size, {0.5f, 0.5f}, position, box);
    label.color = color;
    label.raycastTarget = false;
    return label;
}

// One color of the palette, kept inactive and copied for each color of a picture.
GameObject& ToggleTemplate(World& world, Transform& parent) {
    RectTransform& root = Element(world, parent, "ToggleSequin", {0, 0.5f}, {0, 0}, {180, 260});
    GameObject& object = root.gameObject();
    object.transform().SetLocalScale({0, 0, 1});  // the pop-in brings it up
    object.AddComponent<CanvasGroup>();
    Toggle& toggle = object.AddComponent<Toggle>();
    Animator& animator = object.AddComponent<Animator>();
    // The clip sets the scale back to zero before it grows, so playing it again starts from
    // nothing rather than from full size. The tween's 0.3 seconds must match the clip's length.
    animator.AddClip("ToggleShow", 0.3f, [](GameObject& o) {
        o.transform().SetLocalScale({0, 0, 1});
        return DOScale(o.transform(), Vector3{1, 1, 1}, 0.3f)->SetEase(Ease::OutBack);
    });
    animator.MapTrigger("Show", "ToggleShow");

    auto& palette = object.AddComponent<ToggleSequinSelect>();
    palette.select = PaintingArt::SwatchSelected();
    palette.unSelect = PaintingArt::SwatchUnselected();
    // Children are drawn in the order they are made: ring, swatch, number, finished mark, badge.
    // The ring is 180 wide behind a swatch of 136, so 22 units of it show all round when it is
    // active.
    Image& ring = Picture(world, root.transform(), "Ring", PaintingArt::SelectionRing(),
                          Color::White(), {0.5f, 0.5f}, {0, 30}, {180, 180});
    ring.raycastTarget = false;
    ring.gameObject().SetActive(false);
    Image& swatch = Picture(world, root.transform(), "Swatch", PaintingArt::SwatchUnselected(),
                            Color::White(), {0.5f, 0.5f}, {0, 30}, {136, 136});
    // The swatch is the graphic left to take presses: the ring, number and finished mark turn
    // their raycasts off, and the badge's group blocks none.
    toggle.targetGraphic = &swatch;
    Text& number = Caption(world, root.transform(), "1", 52, kInk, {0, 30}, {140, 80});
    Image& finish = Picture(world, root.transform(), "Finish", PaintingArt::FinishedMark(),
                            Color::White(), {0.5f, 0.5f}, {0, 30}, {72, 72});
    finish.raycastTarget = false;
    finish.gameObject().SetActive(false);

    // The badge is centred at -92 and 54 high, so its top is at -65. The ring's lower edge is at
    // 30 - 90 = -60, which leaves 5 units between them.
    RectTransform& badge =
        Element(world, root.transform(), "Remain", {0.5f, 0.5f}, {0, -92}, {112, 54});
    CanvasGroup& badgeGroup = badge.gameObject().AddComponent<CanvasGroup>();
    badgeGroup.alpha = 0;
    badgeGroup.blocksRaycasts = false;
    Image& badgeBack = badge.gameObject().AddComponent<Image>();
    badgeBack.sprite = PaintingArt::RoundedPanel();
    badgeBack.type = Image::Type::Sliced;
    badgeBack.color = Color::White();
    ThemeTint::Follow(badgeBack, &ScreenColors::badge);
    Text& count = Caption(world, badge.transform(), "0", 36, kInk, {0, 0}, {112, 54});
    ThemeTint::Follow(count, &ScreenColors::badgeText);

    palette.whiteCircle = &ring;
    palette.sequinImage = &swatch;
    palette.colorRemain = &badgeGroup;
    palette.colorCountText = &count;
    palette.finish = &finish;
    palette.indexText = &number;
    object.SetActive(false);
    return object;
}

Button& RoundButton(World& world, Transform& parent, const std::string& name, SpritePtr icon,
                    Color face, Vector2 anchor, Vector2 position, float size) {
    Image& back =
        Picture(world, parent, name, PaintingArt::Disc(), face, anchor, position, {size, size});
    Button& button = back.gameObject().AddComponent<Button>();
    button.targetGraphic = &back;
    button.normalColor = face;
    button.pressedColor = face * 0.8f;
    // The icon takes 62% of the disc, 93 units on a tool button of 150, and lets presses through
    // to the disc, the button's target graphic.
    Picture(world, back.transform(), "Icon", std::move(icon), Color::White(), {0.5f, 0.5f}, {0, 0},
            {size * 0.62f, size * 0.62f})
        .raycastTarget = false;
    return button;
}

// A tool button with its charge badge.
RectTransform& ToolButton(World& world, Transform& parent, const std::string& name, SpritePtr icon,
                          Vector2 position) {
    Button& button =
        RoundButton(world, parent, name, std::move(icon), kTool, {1, 0}, position, 150);
    // The badge's centre is 14 units inside the button's upper right corner and its radius is 30,
    // so it reaches 16 units past the button on both sides.
    Image& badge = Picture(world, button.transform(), "Badge", PaintingArt::Disc(), kBadge, {1, 1},
                           {-14, -14}, {60, 60});
    badge.raycastTarget = false;
    Caption(world, badge.transform(), "+", 44, kInk, {0, 2}, {60, 60});
    return *button.gameObject().GetComponent<RectTransform>();
}

void BuildChestBar(World& world, Transform& topBar, GamingUI& screen) {
    RectTransform& bar =
        Element(world, topBar, "VideoBagSlider", {0.5f, 1}, {-20, -130}, {560, 34});
    Image& track = bar.gameObject().AddComponent<Image>();
    track.sprite = PaintingArt::RoundedPanel();
    track.type = Image::Type::Sliced;
    track.color = Color(1, 1, 1, 0.18f);
    ThemeTint::Follow(track, &ScreenColors::track);
    track.raycastTarget = false;
    RectTransform& fill =
        Element(world, bar.transform(), "Fill", {0, 0.5f}, {0, 0}, {560, 34}, {0, 0.5f});
    // Replaces the fixed placement above with a stretch. With sizeDelta at zero the fill is
    // exactly as wide as its anchors span: a span of 0.3 covers 168 of the bar's 560 units. Any
    // leftover sizeDelta would shift every reading.
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    fill.sizeDelta = {0, 0};
    Image& fillImage = fill.gameObject().AddComponent<Image>();
    fillImage.sprite = PaintingArt::RoundedPanel();
    fillImage.type = Image::Type::Sliced;
    fillImage.color = kGold;
    fillImage.raycastTarget = false;
    Slider& slider = bar.gameObject().AddComponent<Slider>();
    // The range comes from the screen's own chest count, so GamingUI has to exist before this bar
    // is built. The slider only displays: it is not interactable, and its graphics take no
    // touches.
    slider.maxValue = static_cast<float>(screen.TreasureChestCount);
    slider.wholeNumbers = true;
    slider.interactable = false;
    slider.fillRect = &fill;

    // The marker runs along a row that spans the bar, its right end at the row's position.
    RectTransform& markerRow = Element(world, bar.transform(), "ChestMarkerRow", {0, 0.5f},
                                       {560, 0}, {560, 34}, {1, 0.5f});
    // The row's right end is at 560 and it is 560 wide, so its left end falls on the bar's left
    // end, where the marker starts out centred.
    RectTransform& marker =
        Element(world, markerRow.transform(), "Marker", {0, 0.5f}, {0, 0}, {46, 46});
    Image& dot = marker.gameObject().AddComponent<Image>();
    dot.sprite = PaintingArt::Disc();
    dot.color = Color::White();
    dot.raycastTarget = false;
    // The chest hangs on the top bar, not on the slider. The slider ends at -20 + 280 = 260 and
    // the chest begins at 330 - 56 = 274, so they stay 14 units apart.
    Image& chest = Picture(world, topBar, "VideoBagTool", PaintingArt::Chest(), Color::White(),
                           {0.5f, 1}, {330, -126}, {112, 112});
    chest.raycastTarget = false;

    screen.VideoBagSlider = &slider;
    screen.moveImage = &marker;
    screen.moveParent = &markerRow;
}

void AddShowAndHideClips(GamingUI& screen, RectTransform& topBar, CanvasGroup& tools) {
    Animator& animator = screen.gameObject().AddComponent<Animator>();
    // The clips run long after this function has returned, so they hold Refs by value and yield no
    // tween when a target is gone.
    Ref<RectTransform> top(topBar);
    Ref<CanvasGroup> toolGroup(tools);
    auto slide = [top, toolGroup](float y, float alpha, float seconds, Ease ease) {
        return [top, toolGroup, y, alpha, seconds, ease](GameObject& o) -> TweenPtr {
            if (!top || !toolGroup) return nullptr;
            auto sequence = o.world().tweens().NewSequence();
            // Join starts the fade together with the slide, so the sequence lasts `seconds` and
            // not twice that, in step with the clip length given to AddClip.
            sequence->Append(DOAnchorPos(*top, {0, y}, seconds)->SetEase(ease))
                ->Join(DOFade(*toolGroup, alpha, seconds));
            return sequence;
        };
    };
    // OutBack overshoots before it settles, by about a tenth of the way: some 26 of the 260 units.
    // The backing reaches 60 above the bar, so no gap opens at the screen's top.
    animator.AddClip("GamingShow", 0.5f, slide(0, 1, 0.5f, Ease::OutBack));
    animator.AddClip("GamingHide", 0.4f, slide(kTopBarHeight, 0, 0.4f, Ease::InQuad));
    // A finished picture to look at: the top bar comes, the tools stay away.
    animator.AddClip("GamingView", 0.5f, [top](GameObject&) -> TweenPtr {
        if (!top) return nullptr;
        return DOAnchorPos(*top, {0, 0}, 0.5f)->SetEase(Ease::OutBack);
    });
    animator.MapTrigger("Show", "GamingShow");
    animator.MapTrigger("Hide", "GamingHide");
    animator.MapTrigger("View", "GamingView");
    screen.gaming_Ani = &animator;
}

// Over the palette's row, at either edge of its view.
void BuildEdgeFades(World& world, RectTransform& view, ScrollRect& scroller) {
    // `side` is 0 for left and 1 for right, and serves as both anchor and pivot, which keeps the
    // strip inside its edge. The anchors set below stretch it over the view's height, while its
    // width stays 64.
    auto fade = [&world, &view](const std::string& name, SpritePtr sprite, float side) -> Image& {
        RectTransform& rect = Element(world, view.transform(), name, {side, 0.5f}, {0, 0},
                                      {kEdgeFadeWidth, 0}, {side, 0.5f});
        rect.anchorMin = {side, 0};
        rect.anchorMax = {side, 1};
        Image& image = rect.gameObject().AddComponent<Image>();
        image.sprite = std::move(sprite);
        image.color = kBar.WithAlpha(0);
        // Both theme colors carry alpha 0 like the starting color, so neither of them makes a fade
        // visible by itself.
        ThemeTint::Follow(image, kBar.WithAlpha(0),
                          ScreenColors::For(Theme::White).bar.WithAlpha(0));
        image.raycastTarget = false;
        return image;
    };
    PaletteEdges& edges = view.gameObject().AddComponent<PaletteEdges>();
    edges.scroller = &scroller;
    edges.left = &fade("LeftEdgeFade", PaintingArt::LeftEdgeFade(), 0);
    edges.right = &fade("RightEdgeFade", PaintingArt::RightEdgeFade(), 1);
    edges.margin = PaletteBar::kMargin;
}

void BuildHand(World& world, Transform& panel, GamingUI& screen) {
    RectTransform& rect =
        Element(world, panel, "ToturialHand", {0, 0}, {0, 0}, {120, 120}, {0.4f, 0.88f});
    Image& hand = rect.gameObject().AddComponent<Image>();
    hand.sprite = PaintingArt::Hand();
    hand.raycastTarget = false;
    // Scaling works around the pivot, which Element set to (0.4, 0.88): the point 48 units from
    // the left and 105.6 from the bottom stays still while the hand shrinks from 120 to 102 and
    // back, without end. The hand's position refers to that same point.
    DOScale(rect.transform(), 0.85f, 0.45f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    rect.gameObject().SetActive(false);
    screen.toturialHand = &rect.gameObject();
}

}  // namespace

GamingUI& PaintingScreen::Build(World& world, Transform& canvas) {
    GameObject& panel = world.CreateObject("GamingUI", &canvas);
    panel.SetActive(false);  // wakes once its scene values are in
    panel.AddComponent<RectTransform>().Stretch();
    panel.AddComponent<CanvasGroup>();
    Transform& root = panel.transform();

    // The top: the way back and the chest's progress.
    RectTransform& topBar = Element(world, root, "TopBar", {0.5f, 1}, {0, kTopBarHeight},
                                    {0, kTopBarHeight}, {0.5f, 1});
    topBar.anchorMin = {0, 1};
    topBar.anchorMax = {1, 1};
    // The bar's backing reaches above the screen's top, so that only its lower corners are round;
    // it keeps the board from showing through the bar.
    RectTransform& backing =
        Element(world, topBar.transform(), "TopBarBacking", {0.5f, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    backing.Stretch(0, 0, 0, -kTopBarBackingOverhang);
    Image& backingImage = backing.gameObject().AddComponent<Image>();
    backingImage.sprite = PaintingArt::RoundedPanel();
    backingImage.type = Image::Type::Sliced;
    backingImage.color = kBar.WithAlpha(1);
    ThemeTint::Follow(backingImage, kBar.WithAlpha(1),
                      ScreenColors::For(Theme::White).bar.WithAlpha(1));
    backingImage.raycastTarget = false;  // it only covers: the board's gestures go on under it

    // Bars and tools come first so that they stay under the hint hand.
    GamingUI& screen = panel.AddComponent<GamingUI>();
    // The listener may be called after the screen is gone, so it holds a Ref and checks it instead
    // of keeping the reference.
    Ref<GamingUI> self(screen);
    RoundButton(world, topBar.transform(), "BackButton", PaintingArt::BackArrow(),
                Color(1, 1, 1, 0.16f), {0, 1}, {100, -128}, 128)
        .onClick.AddListener([self] {
            if (GamingUI* s = self.Get()) s->BackToMenu();
        });
    // The button is passed by parent and name, so this string has to stay equal to the one given
    // to RoundButton above.
    ThemeTint::FollowButton(topBar.transform(), "BackButton", &ScreenColors::barButton,
                            &ScreenColors::barIcon);
    BuildChestBar(world, topBar.transform(), screen);

    // One group over both tools lets a single fade show or hide them; they start at alpha 0 until
    // the show clip runs.
    RectTransform& toolLayer = Element(world, root, "Tools", {0, 0}, {0, 0}, {0, 0});
    toolLayer.Stretch();
    CanvasGroup& tools = toolLayer.gameObject().AddComponent<CanvasGroup>();
    tools.alpha = 0;
    // The tools are 180 apart and 150 high, leaving 30 units between them. The lower one's badge
    // takes 16 of those, so 14 remain free.
    RectTransform& find =
        ToolButton(world, toolLayer.transform(), "FindTool", PaintingArt::Magnifier(), {-110, 420});
    RectTransform& wand = ToolButton(world, toolLayer.transform(), "MagicWandTool",
                                     PaintingArt::MagicWand(), {-110, 600});
    screen.findTool = find.gameObject().GetComponent<Image>();
    screen.findTool_Rect = &find;
    screen.magicWandTool_Rect = &wand;

    // The bottom bar with the scrolling palette.
    RectTransform& bar =
        Element(world, root, "BottomBar", {0.5f, 0}, {0, -600}, {0, 600}, {0.5f, 0});
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    Image& barBack = bar.gameObject().AddComponent<Image>();
    barBack.sprite = PaintingArt::RoundedPanel();
    barBack.type = Image::Type::Sliced;
    barBack.color = kBar;
    ThemeTint::Follow(barBack, &ScreenColors::bar);
    RectTransform& view =
        Element(world, bar.transform(), "Scroll", {0.5f, 1}, {0, -24}, {0, 290}, {0.5f, 1});
    view.anchorMin = {0, 1};
    view.anchorMax = {1, 1};
    // With the anchors at both sides, -40 makes the view 40 narrower than the bar: 1040 on a
    // canvas 1080 wide, 20 free at either side.
    view.sizeDelta = {-40, 290};
    view.gameObject().AddComponent<RectMask2D>();
    // The content starts with no width, and its pivot on the left edge makes it grow to the right.
    // Its height of 270 takes a palette entry of 260.
    RectTransform& contentRect =
        Element(world, view.transform(), "Content", {0, 0.5f}, {0, 0}, {0, 270}, {0, 0.5f});
    ToggleGroup& group = contentRect.gameObject().AddComponent<ToggleGroup>();
    group.allowSwitchOff = true;  // a finished color turns itself off
    ScrollRect& scroller = view.gameObject().AddComponent<ScrollRect>();
    scroller.content = &contentRect;
    scroller.horizontal = true;
    scroller.vertical = false;
    // Has to follow the content's creation, because the fades are later children of the same view
    // and so are drawn over the colors.
    BuildEdgeFades(world, view, scroller);
    screen.bottomBar = &bar;
    screen.scroll = &view;
    screen.content = &group;
    // Hangs on the panel and not on the content, so the template itself is not among the children
    // of the palette's row.
    screen.toggleTemplate = &ToggleTemplate(world, root);

    Text& finished = Caption(world, root, "", 84, Color::White(), {0, 300}, {1000, 160});
    MultiLanguage::Show(finished, "ID_FINISHED");
    ThemeTint::Follow(finished, &ScreenColors::caption);
    finished.gameObject().SetActive(false);
    screen.finishShow = &finished;
    Text& loading = Caption(world, root, "", 48, Color::White(), {0, 0}, {900, 100});
    MultiLanguage::Show(loading, "ID_LOADING");
    ThemeTint::Follow(loading, &ScreenColors::caption);
    loading.gameObject().SetActive(false);
    screen.loading = &loading.gameObject();

    BuildHand(world, root, screen);
    AddShowAndHideClips(screen, topBar, tools);
    // Wakes GamingUI, so any field it reads on waking must be assigned above this line.
    panel.SetActive(true);
    return screen;
}

}  // namespace sparvo
