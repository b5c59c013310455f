/*
 * Builds the widgets of the painting tools in code and wires them to two components. Build creates
 * a holder with GamingTools and GamingRewards, links both to the screen and the rewards to the
 * tools, then lets a builder per tool add its parts and store pointers to them in the components'
 * fields. Small helpers make the elements, pictures, texts, tips and badges. Tips, badges, the
 * mask and the templates are created inactive, and clicks go back to the components through a Ref.
 */
#include "board/painting/ToolsLayout.h"

#include <functional>
#include <string>

#include "board/painting/GamingRewards.h"
#include "board/painting/GamingTools.h"
#include "board/painting/GamingUI.h"
#include "board/painting/PaintingArt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Texts.h"

namespace sparvo {

namespace {

const Color kPanel{0.1f, 0.11f, 0.16f, 0.94f};
const Color kInk{0.16f, 0.17f, 0.22f, 1};
const Color kGold{1, 0.8f, 0.3f, 1};
const Color kAdvert{0.35f, 0.75f, 1, 1};

// Picture and Words build on this: it creates the object under the parent and hangs it on a single
// anchor point, so the position is an offset from that point and the size is fixed.
RectTransform& Element(World& world, Transform& parent, const std::string& name, Vector2 anchor,
                       Vector2 position, Vector2 size) {
    GameObject& object = world.CreateObject(name, &parent);
    return object.AddComponent<RectTransform>().Place(anchor, anchor, position, size);
}

Image& Picture(World& world, Transform& parent, const std::string& name, SpritePtr sprite,
               Color color, Vector2 anchor, Vector2 position, Vector2 size) {
    Image& image =
        Element(world, parent, name, anchor, position, size).gameObject().AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    // Raycasts are off here so that decoration does not swallow taps meant for the button beneath
    // it. Parts that must take taps turn them back on afterwards, as OnClick does.
    image.raycastTarget = false;
    return image;
}

Text& Words(World& world, Transform& parent, const std::string& text, int size, Color color,
            Vector2 position, Vector2 box) {
    Text& label = Element(world, parent, "Text", {0.5f, 0.5f}, position, box)
                      .gameObject()
                      .AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

// A text of the table, or the bilingual text the game ships with when the table has none.
std::string Localized(World& world, const std::string& id) {
    return world.Use<Texts>().Localize(id);
}

// Makes an object clickable whether or not it already has a Button. An existing one keeps its
// target graphic and earlier listeners, and run is added to them.
void OnClick(GameObject& object, std::function<void()> run) {
    Button* button = object.GetComponent<Button>();
    if (!button) {
        button = &object.AddComponent<Button>();
        button->targetGraphic = object.GetComponent<Image>();
    }
    // A face made by Picture has raycasts turned off, and the button would get no taps on it
    // without this.
    if (Image* face = object.GetComponent<Image>()) face->raycastTarget = true;
    button->onClick.AddListener(std::move(run));
}

// A rounded panel with a line of text, hidden, faded in and out by its canvas group.
GameObject& Tip(World& world, Transform& parent, const std::string& name, Vector2 anchor,
                Vector2 position, const std::string& text, CanvasGroup*& group) {
    Image& back = Picture(world, parent, name, PaintingArt::RoundedPanel(), kPanel, anchor,
                          position, {520, 120});
    back.type = Image::Type::Sliced;
    group = &back.gameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Words(world, back.transform(), text, 38, Color::White(), {0, 0}, {490, 110});
    back.gameObject().SetActive(false);
    return back.gameObject();
}

// The "+n" badge that flies to a tool, on the tools' anchors.
GameObject& AddBadge(World& world, Transform& parent, const std::string& name) {
    Image& back = Picture(world, parent, name, PaintingArt::RoundedPanel(), kGold, {1, 0},
                          {-540, 960}, {120, 72});
    back.type = Image::Type::Sliced;
    back.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Words(world, back.transform(), "+1", 46, kInk, {0, 0}, {120, 72});
    back.gameObject().SetActive(false);
    return back.gameObject();
}

// The tool button's bounce when charges land on it.
void AddBounce(GameObject& button) {
    // The clip jumps to 1.25 and eases back to 1 over the same 0.4 s that the clip is given as its
    // length. Firing the trigger Add on the button plays it.
    Animator& animator = button.AddComponent<Animator>();
    animator.AddClip("ToolAdd", 0.4f, [](GameObject& o) {
        o.transform().SetLocalScale({1.25f, 1.25f, 1});
        return DOScale(o.transform(), Vector3{1, 1, 1}, 0.4f)->SetEase(Ease::OutBack);
    });
    animator.MapTrigger("Add", "ToolAdd");
}

// The badge's advert face: it turns the badge blue while the tool's charges are used up.
GameObject& AdvertFace(World& world, Transform& badge) {
    Image& face = Picture(world, badge, "RewardIcon", PaintingArt::Disc(), kAdvert, {0.5f, 0.5f},
                          {0, 0}, {60, 60});
    // It is added after the text, and later siblings are drawn on top, so it has to move to the
    // front of the list.
    face.transform().SetAsFirstSibling();  // behind the badge's text
    return face.gameObject();
}

// Needs find to have a parent, because the tip is placed beside the button rather than in it; the
// button's bounce then does not scale the tip.
void BuildFindTool(World& world, GamingUI& screen, GamingTools& tools, Transform& find) {
    // The click handler keeps a Ref and asks it for the component at each tap, so it does nothing
    // once Get returns null.
    Ref<GamingTools> ref(tools);
    OnClick(find.gameObject(), [ref] {
        if (GamingTools* t = ref.Get()) t->FindToolPush();
    });
    // A button without a Badge child leaves these three fields as they were, and the rest is still
    // built.
    if (Transform* badge = find.Find("Badge")) {
        tools.findToolObj = &badge->gameObject();
        tools.findToolNumber_Text = badge->gameObject().GetComponentInChildren<Text>();
        tools.findToolRewardIcon = &AdvertFace(world, *badge);
    }
    AddBounce(find.gameObject());
    CanvasGroup* group = nullptr;
    tools.noRewardTip = &Tip(world, *find.parent(), "NoRewardTip", {1, 0}, {-420, 420},
                             Localized(world, "ID_AD_LOADING"), group);
    tools.noReward = group;

    // The marker on the board: a ring over the found sequin, pulsing.
    GameObject& marker = world.CreateObject("FindMarker");
    // Made without a parent, as it lies on the board and not among the screen's elements; a sprite
    // renderer with its own sorting layer draws it.
    SpriteRenderer& ring = marker.AddComponent<SpriteRenderer>();
    ring.sprite = PaintingArt::SelectionRing();
    ring.color = kGold;
    ring.SetSortingLayer("sequinUp");
    ring.sortingOrder = 20;
    marker.transform().SetLocalScale({0.07f, 0.07f, 1});
    marker.SetActive(false);
    tools.markerTemplate = &marker;
    (void)screen;
}

void AddMarkerPulse(GameObject& marker) {
    // Each copy pulses from the moment it shows.
    class Pulse : public Behaviour<Pulse> {
    public:
        // The scale swings from the marker's own 0.07 up to 0.095 in 0.45 s and back in another
        // 0.45 s, with no end because of the loop count of -1.
        void Start() override {
            DOScale(transform(), 0.095f, 0.45f)
                ->SetEase(Ease::InOutSine)
                ->SetLoops(-1, LoopType::Yoyo);
        }
    };
    marker.AddComponent<Pulse>();
}

// Parts tied to the button go on the button or beside it, while the mask and the introduction hang
// on the screen itself. The mask is created first, so the introduction is drawn above it.
void BuildMagicWand(World& world, GamingUI& screen, GamingTools& tools, Transform& wand) {
    Ref<GamingTools> ref(tools);
    OnClick(wand.gameObject(), [ref] {
        if (GamingTools* t = ref.Get()) t->ClickMagicWand();
    });
    if (Transform* badge = wand.Find("Badge")) {
        tools.MagicWandToolObj = &badge->gameObject();
        tools.MagicWandToolNumber_Text = badge->gameObject().GetComponentInChildren<Text>();
        tools.MagicWandRewardIcon = &AdvertFace(world, *badge);
    }
    tools.magicWandButton = &wand.gameObject();
    AddBounce(wand.gameObject());
    Image& ring = Picture(world, wand, "VideoBagTime", PaintingArt::SelectionRing(), kGold,
                          {0.5f, 0.5f}, {0, 0}, {190, 190});
    // A radial fill lets the ring be swept round like a clock hand by changing its fill amount,
    // which is how it can count down.
    ring.type = Image::Type::Filled;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.gameObject().SetActive(false);
    tools.VideoBagTime_Image = &ring;
    CanvasGroup* group = nullptr;
    tools.noRewardTipMagic = &Tip(world, *wand.parent(), "NoRewardTipMagic", {1, 0}, {-420, 600},
                                  Localized(world, "ID_AD_LOADING"), group);
    tools.noRewardMagic = group;

    // The blocker of a wand run: the board and the buttons wait until it ends.
    RectTransform& mask =
        Element(world, screen.transform(), "MaskButton", {0.5f, 0.5f}, {0, 0}, {0, 0});
    mask.Stretch();
    // Added directly and not through Picture, which would switch raycasts off: this image is there
    // to catch taps. With an alpha of 0.01 it hardly darkens the view.
    Image& blocker = mask.gameObject().AddComponent<Image>();
    blocker.color = Color(0, 0, 0, 0.01f);
    mask.gameObject().SetActive(false);
    tools.MaskButton = &mask.gameObject();

    // The wand's introduction, once the chest has filled a little.
    Image& intro = Picture(world, screen.transform(), "VideoCanvasGo", PaintingArt::RoundedPanel(),
                           kPanel, {0.5f, 0.5f}, {0, 0}, {860, 520});
    intro.type = Image::Type::Sliced;
    // Picture leaves raycasts off; the panel needs them so that taps beside its OK button do not
    // reach what is behind it.
    intro.raycastTarget = true;
    Picture(world, intro.transform(), "Wand", PaintingArt::MagicWand(), Color::White(),
            {0.5f, 0.5f}, {0, 130}, {150, 150});
    Words(world, intro.transform(), Localized(world, "ID_WAND_INTRO"), 40, Color::White(), {0, -20},
          {800, 140});
    Image& ok = Picture(world, intro.transform(), "Close", PaintingArt::RoundedPanel(), kGold,
                        {0.5f, 0.5f}, {0, -170}, {300, 100});
    ok.type = Image::Type::Sliced;
    Words(world, ok.transform(), Localized(world, "ID_OK"), 44, kInk, {0, 0}, {300, 100});
    OnClick(ok.gameObject(), [ref] {
        if (GamingTools* t = ref.Get()) t->Video_CanvasActive();
    });
    intro.gameObject().SetActive(false);
    tools.VideoCanvasGo = &intro.gameObject();
}

void BuildChest(World& world, GamingUI& screen, GamingRewards& rewards, Transform& chest) {
    Ref<GamingRewards> ref(rewards);
    OnClick(chest.gameObject(), [ref] {
        if (GamingRewards* r = ref.Get()) r->AD_Prop();
    });
    rewards.VideoBagTool = &chest.gameObject();
    rewards.TreasureChest = &chest.gameObject();
    Image& advert = Picture(world, chest, "bg_AD", PaintingArt::RoundedPanel(), kAdvert, {0, 0},
                            {16, 12}, {64, 40});
    advert.type = Image::Type::Sliced;
    Words(world, advert.transform(), "AD", 28, Color::White(), {0, 0}, {64, 40});
    advert.gameObject().SetActive(false);
    rewards.ADTans = &advert.gameObject();
    Image& number =
        Picture(world, chest, "NumberBG", PaintingArt::Disc(), kGold, {1, 1}, {-10, -10}, {52, 52});
    Words(world, number.transform(), "×2", 28, kInk, {0, 0}, {52, 52});
    number.gameObject().SetActive(false);
    rewards.NumberBG = &number.gameObject();
    CanvasGroup* group = nullptr;
    // The tip hangs from the top middle of the chest's parent, 250 right and 250 down, so the
    // chest must have a parent too.
    GameObject& tip = Tip(world, *chest.parent(), "VideoBagTips", {0.5f, 1}, {250, -250},
                          Localized(world, "ID_CHEST_READY"), group);
    rewards.VideoBagTips = &tip;

    // The prize: the tool the chest gave, in the middle of the screen for a moment.
    Image& prize = Picture(world, screen.transform(), "ShowRewardImage",
                           PaintingArt::RoundedPanel(), kPanel, {0.5f, 0.5f}, {0, 200}, {420, 420});
    prize.type = Image::Type::Sliced;
    // The two tool pictures share one spot and both start active inside the hidden prize, so one
    // has to be switched off before the prize is shown, or they overlap.
    rewards.tipsTool = &Picture(world, prize.transform(), "Tips_tool", PaintingArt::Magnifier(),
                                Color::White(), {0.5f, 0.5f}, {0, 40}, {220, 220})
                            .gameObject();
    rewards.magicWandTool =
        &Picture(world, prize.transform(), "MaigcWand_tool", PaintingArt::MagicWand(),
                 Color::White(), {0.5f, 0.5f}, {0, 40}, {220, 220})
             .gameObject();
    Words(world, prize.transform(), "+2", 64, kGold, {0, -140}, {300, 100});
    prize.gameObject().SetActive(false);
    rewards.showRewardImage = &prize.gameObject();
}

void BuildRandomReward(World& world, GamingUI& screen, GamingRewards& rewards) {
    Image& bubble = Picture(world, screen.transform(), "RandomReward", PaintingArt::Disc(), kGold,
                            {0.5f, 0.5f}, {0, 0}, {190, 190});
    bubble.raycastTarget = true;
    // The button is added without a listener: the bubble is a template, so a click handler has to
    // be attached to it or to a copy by the code that shows it.
    Button& button = bubble.gameObject().AddComponent<Button>();
    button.targetGraphic = &bubble;
    Picture(world, bubble.transform(), "Gift", PaintingArt::Chest(), Color::White(), {0.5f, 0.5f},
            {0, 14}, {120, 120});
    Image& plate = Picture(world, bubble.transform(), "Amount", PaintingArt::RoundedPanel(),
                           kAdvert, {0.5f, 0}, {0, 10}, {120, 56});
    plate.type = Image::Type::Sliced;
    Words(world, plate.transform(), "+2", 38, Color::White(), {0, 0}, {120, 56});
    bubble.gameObject().SetActive(false);
    rewards.rewardPref = &bubble.gameObject();
}

}  // namespace

// Returns references to the two components, which belong to the holder object under the screen, so
// they must not be used after that object is destroyed.
ToolsLayout::Built ToolsLayout::Build(World& world, GamingUI& screen) {
    Transform& root = screen.transform();
    GameObject& holder = world.CreateObject("GamingTools", &root);
    holder.AddComponent<RectTransform>();
    GamingTools& tools = holder.AddComponent<GamingTools>();
    GamingRewards& rewards = holder.AddComponent<GamingRewards>();
    tools.screen = &screen;
    rewards.screen = &screen;
    rewards.tools = &tools;

    if (RectTransform* find = screen.findTool_Rect.Get()) {
        BuildFindTool(world, screen, tools, find->transform());
        // Only valid after BuildFindTool, which creates the template that is dereferenced here.
        AddMarkerPulse(*tools.markerTemplate);
        rewards.propTransform = find;
        rewards.rewardLightPre = &AddBadge(world, *find->transform().parent(), "RewardLight");
    }
    if (RectTransform* wand = screen.magicWandTool_Rect.Get()) {
        BuildMagicWand(world, screen, tools, wand->transform());
        rewards.propTransform_1 = wand;
        rewards.rewardBrushPre = &AddBadge(world, *wand->transform().parent(), "RewardBrush");
    }
    // The chest is looked up by name in two steps, so renaming TopBar or VideoBagTool drops the
    // chest silently while the rest is still built.
    if (Transform* top = root.Find("TopBar"))
        if (Transform* chest = top->Find("VideoBagTool"))
            BuildChest(world, screen, rewards, *chest);
    BuildRandomReward(world, screen, rewards);
    return {tools, rewards};
}

}  // namespace sparvo
