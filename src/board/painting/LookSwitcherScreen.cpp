/*
 * Builds the look switcher in code: a button near the find tool, a panel of looks, an offer for
 * locked reward looks and a tip. Build creates a sleeping holder with a SequinSwitch, and the
 * builders hang their objects on it and store pointers to the parts in its fields. The holder is
 * woken once those fields are filled. Taps go back to SequinSwitch or BtnSequin through Refs, so a
 * tap after their end does nothing. A look's number ties together its sprite, its toggle and its
 * reward state.
 */
#include "board/painting/LookSwitcherScreen.h"

#include <string>
#include <vector>

#include "board/SequinArt.h"
#include "board/painting/BtnSequin.h"
#include "board/painting/GamingUI.h"
#include "board/painting/LightABtest.h"
#include "board/painting/LooksArt.h"
#include "board/painting/PaintingArt.h"
#include "board/painting/SequinMatABtest.h"
#include "board/painting/SequinSwitch.h"
#include "board/painting/SequinSwitchNewIcon.h"
#include "board/painting/SequinSwitchTeach.h"
#include "board/painting/TipsInfo.h"
#include "board/painting/ToggleABtest.h"
#include "board/painting/ToggleSequinSwitch.h"
#include "board/painting/ToturialHand.h"
#include "catalog/SequinMatAB.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTweens.h"
#include "presentation/ScreenColors.h"
#include "presentation/Texts.h"
#include "presentation/ThemeTint.h"

namespace sparvo {

namespace {

const Color kPanel{0.1f, 0.11f, 0.16f, 0.96f};
const Color kFace{0.45f, 0.38f, 0.92f, 1};
const Color kCell{1, 1, 1, 0.08f};
// On the white theme a faint white tile would vanish, so the tiles turn to a faint black there.
const Color kCellOnWhite{0, 0, 0, 0.05f};
const Color kGold{1, 0.76f, 0.2f, 1};
const Color kInk{0.16f, 0.17f, 0.22f, 1};
const Color kSoftWhite{1, 1, 1, 0.7f};
constexpr float kPanelY = 370;  // just over the palette's bar
constexpr float kPanelHeight = 470;
constexpr float kSharePanelTop = 230;  // under the share screen's look button
constexpr float kCellSize = 150;
// Distance between the middles of neighboring cells; with cells of 150 it leaves a gap of 14.
constexpr float kCellStep = 164;
constexpr int kRows = 2;

// Both anchors are set to the same point, so size is the element's real size. Callers that want a
// stretched element change anchorMin and anchorMax afterwards, and size then counts as a
// difference from the parent's size.
RectTransform& Element(World& world, Transform& parent, const std::string& name, Vector2 anchor,
                       Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject& object = world.CreateObject(name, &parent);
    return object.AddComponent<RectTransform>().Place(anchor, anchor, position, size, pivot);
}

Image& Picture(World& world, Transform& parent, const std::string& name, SpritePtr sprite,
               Color color, Vector2 anchor, Vector2 position, Vector2 size) {
    Image& image =
        Element(world, parent, name, anchor, position, size).gameObject().AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

// A text of the table, or the bilingual text the game ships with when the table has none.
std::string Localized(World& world, const std::string& id) {
    return world.Use<Texts>().Localize(id);
}

Text& Caption(World& world, Transform& parent, const std::string& text, int size, Color color,
              Vector2 anchor, Vector2 position, Vector2 box) {
    Text& label =
        Element(world, parent, "Text", anchor, position, box).gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    return label;
}

// A button over an image; a face that follows the theme keeps its color when pressed.
Button& OnClick(Image& face, std::function<void()> run, bool themed = false) {
    Button& button = face.gameObject().AddComponent<Button>();
    // Without a theme the button tints the face itself, darkening it to 85 percent when pressed. A
    // themed face gets no target graphic here, so its color is left to ThemeTint.
    if (!themed) {
        button.targetGraphic = &face;
        button.normalColor = face.color;
        button.pressedColor = face.color * 0.85f;
    }
    button.onClick.AddListener(std::move(run));
    return button;
}

Button& PillButton(World& world, Transform& parent, const std::string& name,
                   const std::string& label, Color face, Color ink, Vector2 position, Vector2 size,
                   std::function<void()> run) {
    Image& back = Picture(world, parent, name, PaintingArt::RoundedPanel(), face, {0.5f, 0.5f},
                          position, size);
    back.type = Image::Type::Sliced;
    Caption(world, back.transform(), label, 46, ink, {0.5f, 0.5f}, {0, 0}, size).raycastTarget =
        false;
    return OnClick(back, std::move(run));
}

// One look of the panel: its tile, its picture, the selection frame (the second child) and the
// advert badge.
ToggleSequinSwitch& LookToggle(World& world, Transform& content, ToggleGroup& group, int look) {
    // Rounds up, so an odd number of looks still fits in two rows: 21 looks would give (21 + 1) /
    // 2 = 11 columns. BuildPanel sizes the content by the same formula, so the two must change
    // together.
    const int columns = (SequinArt::kLooks + kRows - 1) / kRows;
    // Looks fill the top row from the left, then the bottom row. With 11 columns, look 12 is in
    // column 1 of the bottom row, at x = 82 + 164 + 10 = 256 and y = -82. The 10 is the margin at
    // the left end of the content.
    const float x = kCellStep / 2 + static_cast<float>(look % columns) * kCellStep + 10;
    const float y = look / columns == 0 ? kCellStep / 2 : -kCellStep / 2;
    RectTransform& cell = Element(world, content, "Look" + std::to_string(look), {0, 0.5f}, {x, y},
                                  {kCellSize, kCellSize});
    Image& tile = cell.gameObject().AddComponent<Image>();
    tile.sprite = LooksArt::Cell();
    tile.type = Image::Type::Sliced;
    tile.color = kCell;
    ThemeTint::Follow(tile, kCell, kCellOnWhite);
    Toggle& toggle = cell.gameObject().AddComponent<Toggle>();

    Image& picture = Picture(world, cell.transform(), "Picture",
                             SequinArt::LoadSprite("SequinMats/AO" + std::to_string(look)),
                             Color::White(), {0.5f, 0.5f}, {0, 0}, {112, 112});
    picture.raycastTarget = false;
    picture.preserveAspect = true;
    // The frame is 8 larger than the cell, so it shows 4 beyond each edge. It has to be created
    // after the picture to stay the second child.
    Image& frame = Picture(world, cell.transform(), "Select", LooksArt::LookFrame(), kGold,
                           {0.5f, 0.5f}, {0, 0}, {kCellSize + 8, kCellSize + 8});
    frame.raycastTarget = false;
    frame.gameObject().SetActive(false);
    Image& badge = Picture(world, cell.transform(), "Reward", LooksArt::AdvertBadge(),
                           Color::White(), {1, 1}, {-18, -18}, {52, 52});
    // The badge starts hidden even on a reward look; the item gets it as rewardicon to show when
    // needed.
    badge.raycastTarget = false;
    badge.gameObject().SetActive(false);

    ToggleSequinSwitch& item = cell.gameObject().AddComponent<ToggleSequinSwitch>();
    // The same number picks the AO sprite above and is tested by IsRewardLook below, so the
    // numbering of the sprites and of SequinMatAB has to agree.
    item.sequinMatAB = look;
    item.IsReward = LookSwitcherScreen::IsRewardLook(look);
    item.toggle = &toggle;
    item.toggleGroup = &group;
    item.selectImg = &frame;
    item.rewardicon = &badge;
    item.lookImage = &picture;
    return item;
}

// The list of looks over the panel's background, with its preview and title.
void BuildPanel(World& world, Transform& screenRoot, SequinSwitch& looks) {
    GameObject& root = world.CreateObject("SequinSwitch", &screenRoot);
    root.AddComponent<RectTransform>().Stretch();
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    // The panel starts invisible and lets taps through, while its object stays active; it is the
    // canvas group, handed to SequinSwitch, that shows and hides it.
    group.alpha = 0;
    group.interactable = group.blocksRaycasts = false;
    looks.sequinSwitch = &group;

    // A tap beside the panel closes it.
    Image& blocker = Element(world, root.transform(), "Outside", {0.5f, 0.5f}, {0, 0}, {0, 0})
                         .Stretch()
                         .gameObject()
                         .AddComponent<Image>();
    blocker.color = Color(0, 0, 0, 0.25f);
    // The handlers hold a Ref instead of the reference itself, so a tap that comes after the
    // switcher is gone finds nothing and returns.
    Ref<SequinSwitch> self(looks);
    OnClick(blocker, [self] {
        if (SequinSwitch* s = self.Get()) s->HideSequinSwitch();
    });

    // Pivoted at their middle, so that the background mirrors in place over the share screen.
    const auto bottomStrip = [&](const std::string& name) -> RectTransform& {
        // The middle lies at 370 + 235 = 605 above the bottom, which puts the lower edge at 370.
        // Once the anchors are spread over the width below, -40 means 20 free on either side.
        RectTransform& rect = Element(world, root.transform(), name, {0.5f, 0},
                                      {0, kPanelY + kPanelHeight / 2}, {-40, kPanelHeight});
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 0};
        return rect;
    };
    RectTransform& background = bottomStrip("ScrollBg");
    Image& back = background.gameObject().AddComponent<Image>();
    back.sprite = PaintingArt::RoundedPanel();
    back.type = Image::Type::Sliced;
    back.color = kPanel;
    ThemeTint::Follow(back, kPanel, ScreenColors::For(Theme::White).bar.WithAlpha(kPanel.a));
    looks.scrollBg = &background;
    // The panel's middle measured down from the top for the share screen: 230 + 235 = 465,
    // negative because y grows upwards.
    looks.sharePanelY = -(kSharePanelTop + kPanelHeight / 2);

    // The view is a strip of the same place and size as the background but not its child, so
    // mirroring the background leaves the texts and looks readable.
    RectTransform& view = bottomStrip("SequinView");
    looks.sequinView = &view;
    Text& title = Caption(world, view.transform(), Localized(world, "ID_SEQUIN_LOOKS"), 44,
                          Color::White(), {0, 1}, {430, -60}, {560, 70});
    title.alignment = Text::Anchor::MiddleLeft;
    ThemeTint::Follow(title, &ScreenColors::caption);
    // The preview has no sprite yet; SequinSwitch gets the image to fill in.
    Image& preview = Picture(world, view.transform(), "SequinInside", nullptr, Color::White(),
                             {0, 1}, {90, -60}, {96, 96});
    preview.raycastTarget = false;
    preview.preserveAspect = true;
    looks.sequinInside = &preview;
    Image& close = Picture(world, view.transform(), "CloseLooks", PaintingArt::Disc(),
                           Color(1, 1, 1, 0.14f), {1, 1}, {-70, -56}, {84, 84});
    ThemeTint::Follow(close, &ScreenColors::barButton);
    Text& cross =
        Caption(world, close.transform(), "×", 56, Color::White(), {0.5f, 0.5f}, {0, 4}, {84, 84});
    ThemeTint::Follow(cross, &ScreenColors::barIcon);
    OnClick(
        close,
        [self] {
            if (SequinSwitch* s = self.Get()) s->HideSequinSwitch();
        },
        true);

    // Stretched over the view's width with 16 free on either side, 24 above its bottom edge. The
    // height is 2 * 164 + 8 = 336, and the mask cuts off the looks scrolled beyond it.
    RectTransform& list = Element(world, view.transform(), "List", {0.5f, 0}, {0, 24},
                                  {-32, kRows * kCellStep + 8}, {0.5f, 0});
    list.anchorMin = {0, 0};
    list.anchorMax = {1, 0};
    list.gameObject().AddComponent<RectMask2D>();
    const int columns = (SequinArt::kLooks + kRows - 1) / kRows;
    // Anchored and pivoted at the left middle, so the first column is in view at the start. The
    // extra 20 is the margin of 10 at both ends: 11 columns would make 11 * 164 + 20 = 1824.
    RectTransform& content =
        Element(world, list.transform(), "Content", {0, 0.5f}, {0, 0},
                {static_cast<float>(columns) * kCellStep + 20, kRows * kCellStep}, {0, 0.5f});
    // One group shared by the toggles of the list, which LookToggle passes on to each item.
    ToggleGroup& toggles = content.gameObject().AddComponent<ToggleGroup>();
    ScrollRect& scroller = list.gameObject().AddComponent<ScrollRect>();
    scroller.content = &content;
    scroller.horizontal = true;
    scroller.vertical = false;
    looks.content = &content;
    // Toggles are added in the order of their looks, so the position in toggleSequinSwitches
    // equals the look's number.
    for (int look = 0; look < SequinArt::kLooks; ++look)
        looks.toggleSequinSwitches.emplace_back(
            &LookToggle(world, content.transform(), toggles, look));
}

// The offer of a locked reward look: its picture, a video to watch, or not now.
void BuildOffer(World& world, Transform& screenRoot, SequinSwitch& looks) {
    GameObject& offer = world.CreateObject("TextureRewardPopUp", &screenRoot);
    offer.AddComponent<RectTransform>().Stretch();
    Image& dim = offer.AddComponent<Image>();
    dim.color = Color(0, 0, 0, 0.6f);
    RectTransform& card =
        Element(world, offer.transform(), "Card", {0.5f, 0.5f}, {0, 60}, {820, 940});
    Image& cardBack = card.gameObject().AddComponent<Image>();
    cardBack.sprite = PaintingArt::RoundedPanel();
    cardBack.type = Image::Type::Sliced;
    cardBack.color = Color(0.97f, 0.96f, 0.99f, 1);
    Caption(world, card.transform(), Localized(world, "ID_TEXTURE_REWARD_TITLE"), 58, kInk,
            {0.5f, 1}, {0, -90}, {760, 90});
    Image& glow = Picture(world, card.transform(), "Glow", PaintingArt::Disc(),
                          Color(1, 0.8f, 0.3f, 0.35f), {0.5f, 0.5f}, {0, 90}, {330, 330});
    glow.raycastTarget = false;
    Image& picture = Picture(world, card.transform(), "TextureImage", nullptr,
                             Color(0.93f, 0.35f, 0.45f, 1), {0.5f, 0.5f}, {0, 90}, {250, 250});
    picture.raycastTarget = false;
    picture.preserveAspect = true;
    // The picture starts without a sprite, since the look on offer is not known until the offer
    // opens.
    looks.textureImage = &picture;
    Caption(world, card.transform(), Localized(world, "ID_TEXTURE_REWARD_TEXT"), 38,
            Color(0.35f, 0.36f, 0.42f, 1), {0.5f, 0.5f}, {0, -140}, {740, 120});
    Ref<SequinSwitch> self(looks);
    Button& watch = PillButton(world, card.transform(), "WatchButton",
                               Localized(world, "ID_TEXTURE_REWARD_WATCH"), kGold, kInk, {0, -275},
                               {560, 120}, [self] {
                                   if (SequinSwitch* s = self.Get()) s->OnClickGetNewTexture();
                               });
    // The badge sits at the left end of the watch button and is no raycast target, so a tap on it
    // counts for the button under it.
    Picture(world, watch.transform(), "Play", LooksArt::AdvertBadge(), Color::White(), {0, 0.5f},
            {64, 0}, {70, 70})
        .raycastTarget = false;
    PillButton(world, card.transform(), "LaterButton", Localized(world, "ID_TEXTURE_REWARD_LATER"),
               Color(0, 0, 0, 0.06f), Color(0.35f, 0.36f, 0.42f, 1), {0, -395}, {560, 90}, [self] {
                   if (SequinSwitch* s = self.Get()) s->OnClickCloseTextureReward();
               });

    Animator& animator = offer.AddComponent<Animator>();
    Ref<RectTransform> cardRef(card);
    // The clips are made in code: each trigger starts a tween of the card alone, while the dim
    // background keeps its size. If the card is gone, no tween is returned.
    animator.AddClip("RewardPopUpShow", 0.3f, [cardRef](GameObject&) -> TweenPtr {
        if (!cardRef) return nullptr;
        // The scale is set back to 0.6 before the card grows, so showing it again starts from the
        // same size whatever the last animation left.
        cardRef->transform().SetLocalScale({0.6f, 0.6f, 1});
        return DOScale(cardRef->transform(), 1, 0.3f)->SetEase(Ease::OutBack);
    });
    animator.AddClip("RewardPopUpHide", 0.2f, [cardRef](GameObject&) -> TweenPtr {
        if (!cardRef) return nullptr;
        return DOScale(cardRef->transform(), 0.6f, 0.2f)->SetEase(Ease::InQuad);
    });
    animator.MapTrigger("Show", "RewardPopUpShow");
    animator.MapTrigger("Hide", "RewardPopUpHide");
    looks.textureRewardPopUp = &offer;
    looks.textureRewardPopUpAni = &animator;
    // Hidden last, once its children, clips and triggers are in place and SequinSwitch knows it.
    offer.SetActive(false);
}

// Sprites in the order of the looks, so that a look's number is its index in the list.
std::vector<SpritePtr> LookSprites() {
    std::vector<SpritePtr> sprites;
    for (int look = 0; look < SequinArt::kLooks; ++look)
        sprites.push_back(SequinArt::LoadSprite("SequinMats/AO" + std::to_string(look)));
    return sprites;
}

// The look button with its "new" mark and the hint's hand.
BtnSequin& BuildButton(World& world, GamingUI& screen, SequinSwitch& looks, Transform& handLayer) {
    RectTransform* find = screen.findTool_Rect.Get();
    // Without a find tool, or when it has no parent, the screen itself is the layer. The button's
    // height then falls back to 420 if there is no find tool to take it from.
    Transform& layer =
        find && find->transform().parent() ? *find->transform().parent() : screen.transform();
    RectTransform& rect = Element(world, layer, "BtnSequin", {0, 0},
                                  {110, find ? find->anchoredPosition.y : 420}, {150, 150});
    CanvasGroup& group = rect.gameObject().AddComponent<CanvasGroup>();
    looks.canHidePanel = &group;
    Image& face = rect.gameObject().AddComponent<Image>();
    face.sprite = PaintingArt::Disc();
    face.color = kFace;
    // Called after the default disc and color are set, and after the face has its final size,
    // which the decoration reads to lay out the shine.
    LookSwitcherScreen::DecorateForFirstLook(world, face);
    Image& icon = Picture(world, rect.transform(), "Icon", nullptr, Color::White(), {0.5f, 0.5f},
                          {0, 0}, {96, 96});
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    looks.sequinImg = &icon;
    Image& mark = Picture(world, rect.transform(), "NewIcon", LooksArt::NewDot(), Color::White(),
                          {1, 1}, {-20, -20}, {40, 40});
    mark.raycastTarget = false;
    mark.gameObject().AddComponent<SequinSwitchNewIcon>();

    BtnSequin& button = rect.gameObject().AddComponent<BtnSequin>();
    // May be null when the screen has no find tool; the height given above is then the starting
    // point.
    button.followHeightOf = find;
    Ref<BtnSequin> self(button);
    OnClick(face, [self] {
        if (BtnSequin* b = self.Get()) b->Toggle();
    });

    // The hint's hand, over the palette's bar: it taps the button from below.
    RectTransform& hand =
        Element(world, handLayer, "SwitchToturialHand", {0, 0}, {0, 0}, {130, 130}, {0.4f, 0.88f});
    Image& ring = Picture(world, hand.transform(), "Ring", LooksArt::TapRing(), Color::White(),
                          {0.4f, 0.88f}, {0, 0}, {110, 110});
    ring.raycastTarget = false;
    // The ring starts transparent; ToturialHand receives it below.
    ring.color.a = 0;
    Image& handImage = hand.gameObject().AddComponent<Image>();
    handImage.sprite = PaintingArt::Hand();
    handImage.raycastTarget = false;
    // The player's own sequin under the finger tip: the button changes it.
    Image& sequin =
        Picture(world, hand.transform(), "FirstLookSequin",
                SequinArt::LoadSprite("SequinMats/AO" + std::to_string(SequinSwitch::kDefaultLook)),
                Color(1, 0.86f, 0.5f, 1), {0.4f, 0.88f}, {62, -30}, {56, 56});
    sequin.raycastTarget = false;
    sequin.preserveAspect = true;
    // Takes the whole list of looks, in look order, to choose the sprite from; the default look
    // set above stands until then.
    sequin.gameObject().AddComponent<SequinMatABtest>().spriteArr = LookSprites();
    hand.gameObject().AddComponent<ToturialHand>().ring = &ring;
    hand.gameObject().SetActive(false);
    button.toturialHand = &hand.gameObject();

    SequinSwitchTeach& teach = rect.gameObject().AddComponent<SequinSwitchTeach>();
    teach.switchToturialHand = &hand.gameObject();
    teach.btnSequin = &rect;
    looks.teach = &teach;
    return button;
}

// The holder stays active so that TipsInfo lives on, and just the pop-up inside it is hidden.
// Background and text are no raycast targets, so a tip does not block taps on the board.
void BuildTip(World& world, Transform& screenRoot) {
    GameObject& holder = world.CreateObject("TipsInfo", &screenRoot);
    holder.AddComponent<RectTransform>().Stretch();
    TipsInfo& tips = holder.AddComponent<TipsInfo>();
    RectTransform& popUp =
        Element(world, holder.transform(), "ScaleParentA", {0.5f, 0.5f}, {0, 260}, {820, 130});
    Image& back = popUp.gameObject().AddComponent<Image>();
    back.sprite = PaintingArt::RoundedPanel();
    back.type = Image::Type::Sliced;
    back.color = Color(0, 0, 0, 0.78f);
    back.raycastTarget = false;
    Text& text =
        Caption(world, popUp.transform(), "", 40, Color::White(), {0.5f, 0.5f}, {0, 0}, {780, 120});
    text.raycastTarget = false;
    tips.tipTextA = &text;
    tips.ScaleParentA = &popUp.gameObject();
    popUp.gameObject().SetActive(false);
}

}  // namespace

// Gives a round face its shapes for the looks C and G and a shine over it. The face must have a
// RectTransform with its final size, because the size is read once here and not followed later.
void LookSwitcherScreen::DecorateForFirstLook(World& world, Image& face) {
    ToggleABtest& shape = face.gameObject().AddComponent<ToggleABtest>();
    shape.spriteC = LooksArt::StudFace();
    shape.spriteG = LooksArt::HeartFace();
    const Vector2 size = face.gameObject().GetComponent<RectTransform>()->size();
    RectTransform& light =
        Element(world, face.transform(), "LightPivot", {0.5f, 0.5f}, {0, 0}, size);
    // The shine is placed in fractions of the face: on the 150 button it is 75 by 48, shifted 24
    // to the left and 33 up. It sits inside the pivot object because LightABtest tips its parent,
    // and the face itself must not tip.
    Image& shine =
        Picture(world, light.transform(), "Light", LooksArt::Shine(), Color(1, 1, 1, 0.45f),
                {0.5f, 0.5f}, {-size.x * 0.16f, size.y * 0.22f}, {size.x * 0.5f, size.y * 0.32f});
    shine.raycastTarget = false;
    shine.gameObject().AddComponent<LightABtest>();
}

// The list of looks that carry a reward. A number not listed here counts as free, so a new reward
// look has to be added to the cases.
bool LookSwitcherScreen::IsRewardLook(int look) {
    switch (static_cast<SequinMatAB>(look)) {
        case SequinMatAB::StarD:
        case SequinMatAB::SakuraH:
        case SequinMatAB::ButterflyJ:
        case SequinMatAB::PearlK:
        case SequinMatAB::MetalFlowerS:
        case SequinMatAB::CatHeadT:
        case SequinMatAB::DogPawV:
            return true;
        default:
            return false;
    }
}

// The order of the builders is also the order of drawing inside the holder: the button's hint hand
// lies lowest, then the panel, the offer and the tip on top.
SequinSwitch& LookSwitcherScreen::Build(World& world, GamingUI& screen) {
    Transform& root = screen.transform();
    GameObject& holder = world.CreateObject("LookSwitcher", &root);
    // The components under the holder would otherwise start before their pointers are set.
    holder.SetActive(false);  // wakes once its scene values are in
    holder.AddComponent<RectTransform>().Stretch();
    SequinSwitch& looks = holder.AddComponent<SequinSwitch>();
    BuildButton(world, screen, looks, holder.transform());
    BuildPanel(world, holder.transform(), looks);
    BuildOffer(world, holder.transform(), looks);
    BuildTip(world, holder.transform());
    // Under the screen's own hint hand, which stays on top.
    if (GameObject* hand = screen.toturialHand.Get()) hand->transform().SetAsLastSibling();
    // Woken after the last builder, when the fields of SequinSwitch are filled in.
    holder.SetActive(true);
    return looks;
}

}  // namespace sparvo
