/*
 * Builds the menu as one object tree, with three pages between a header and a tab bar, the pop-ups
 * over them, and a loading cover on a canvas of its own. BuildGallery creates GalleryCanvas early
 * and passes it to the helpers, which store widget pointers in its public fields and route clicks
 * to its methods, so it is the state that most of the parts share. The template and works grids
 * use the same layout helpers and register a two-cell and a three-cell row under separate names.
 * Order matters twice: a component has to exist before a handler refers to it, and later siblings
 * lie over earlier ones.
 */
#include "menus/GalleryBuilder.h"

#include <functional>
#include <string>
#include <vector>

#include "catalog/screens/Banner.h"
#include "menus/CreationTabBuilder.h"
#include "menus/GalleryCanvas.h"
#include "menus/Item.h"
#include "menus/ListItem.h"
#include "menus/ListViewManager.h"
#include "menus/MenuArt.h"
#include "menus/MenuThemeTint.h"
#include "menus/MenuWidgets.h"
#include "menus/MenuUI.h"
#include "menus/MyDataSourceManager.h"
#include "menus/TaskManager.h"
#include "menus/WorkItem.h"
#include "menus/WorkListItem.h"
#include "menus/WorksUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TransformTweens.h"
#include "platform/engine/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/SceneUi.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "presentation/MultiLanguage.h"

namespace sparvo {

namespace {

using menu_widgets::Picture;
using menu_widgets::Placed;
using menu_widgets::Role;
using menu_widgets::Words;
using Click = std::function<void()>;

// Page insets its content by these two heights, and the header and tab bar are drawn with the same
// values, so changing one keeps the pages flush with the bars.
constexpr float kHeaderHeight = 150;
constexpr float kTabBarHeight = 170;
// A card is the row height less two cell margins: 500 - 40 = 460 units around a 400 thumbnail, or
// 400 - 40 = 360 around one of 310. What is left over holds the progress bar, so row and thumbnail
// sizes should change together.
constexpr float kPhoneRowHeight = 500;
constexpr float kPadRowHeight = 400;
constexpr float kPhoneThumbnail = 400;
constexpr float kPadThumbnail = 310;
// Kept free on every side of a cell, so the cards of two neighbouring cells are 40 units apart.
constexpr float kCellMargin = 20;
// The space the works list leaves free at its top; the panel itself is 20 units shorter.
constexpr float kTaskPanelHeight = 250;

// Layout helpers ----------------------------------------------------------------------------------

GameObject& Element(World& world, const std::string& name, Transform& parent) {
    // Gives the object its RectTransform at once, which is why callers can use
    // GetComponent<RectTransform>() without a null check. Position and size are left to the
    // caller.
    GameObject& object = world.CreateObject(name, &parent);
    object.AddComponent<RectTransform>();
    return object;
}

// The label is the button's first child, and two callers fetch it again with GetChild(0), the task
// button and the confirm button. Another child added before it would break them.
Button& PillButton(World& world, Transform& parent, const std::string& name,
                   const std::string& label, Vector2 anchor, Vector2 position, Vector2 size,
                   Role role, Click onClick) {
    GameObject& object = Placed(world, name, parent, anchor, position, size);
    Picture(object, MenuArt::Pill(), role, true);
    Button& button = object.AddComponent<Button>();
    // An empty handler is allowed and leaves the button without a listener; the confirm pop-up
    // uses this for an action that is not known while building.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    Words(world, object.transform(), label, 44, {0.5f, 0.5f}, {0, 0}, size,
          &MenuColors::buttonText);
    return button;
}

// Unlike PillButton this adds the handler without a test, so onClick must not be empty. The button
// is square and has no label of its own.
Button& IconButton(World& world, Transform& parent, const std::string& name, SpritePtr icon,
                   Vector2 anchor, Vector2 position, float size, Role role, Click onClick) {
    GameObject& object = Placed(world, name, parent, anchor, position, {size, size});
    Picture(object, std::move(icon), role);
    Button& button = object.AddComponent<Button>();
    button.onClick.AddListener(std::move(onClick));
    return button;
}

// The click of a gallery operation, safe once the gallery is gone.
Click On(GalleryCanvas& gallery, void (GalleryCanvas::*operation)()) {
    Ref<GalleryCanvas> ref(gallery);
    return [ref, operation] {
        if (GalleryCanvas* g = ref.Get()) (g->*operation)();
    };
}

// A scale-in and scale-out pair of clips on a pop-up's box.
Animator& PopUpClips(GameObject& box, const std::string& show, const std::string& hide) {
    Animator& animator = box.AddComponent<Animator>();
    // Starting from 0.7 makes the box grow even if it was left at full size. OutBack runs a little
    // past 1 before it settles. The clip length and the tween length are both 0.3 and should stay
    // equal.
    animator.AddClip(show, 0.3f, [](GameObject& o) {
        o.transform().SetLocalScale({0.7f, 0.7f, 1});
        return DOScale(o.transform(), Vector3{1, 1, 1}, 0.3f)->SetEase(Ease::OutBack);
    });
    // Sets no starting scale, so hiding continues from whatever size the box has at that moment,
    // even halfway through the show clip.
    animator.AddClip(hide, 0.2f, [](GameObject& o) {
        return DOScale(o.transform(), Vector3{0.7f, 0.7f, 1}, 0.2f)->SetEase(Ease::InBack);
    });
    // The triggers are called the same on each pop-up while the clip names differ, so one pair of
    // trigger names works for any of these animators.
    animator.MapTrigger("Show", show);
    animator.MapTrigger("Hide", hide);
    return animator;
}

// Plain pointers into the world's objects, with no ownership. `root` is what gets activated, `box`
// takes the contents, and the animator sits on the box, so the veil does not scale with it.
struct PopUp {
    GameObject* root;
    GameObject* box;
    Animator* animator;
};

// A veil over the menu that catches every tap, with a rounded box in the middle.
PopUp MakePopUp(World& world, Transform& parent, const std::string& name, Vector2 size,
                const std::string& show, const std::string& hide) {
    GameObject& root = Element(world, name, parent);
    root.GetComponent<RectTransform>()->Stretch();
    Picture(root, nullptr, &MenuColors::dim);
    // Made before the box so that it lies behind it. It is 30 units larger on each side and 14
    // lower, which lets more of it show at the bottom edge.
    GameObject& shadow = Placed(world, "Shadow", root.transform(), {0.5f, 0.5f}, {0, -14},
                                {size.x + 60, size.y + 60});
    Picture(shadow, MenuArt::CardShadow(), &MenuColors::cardShadow, true).raycastTarget = false;
    GameObject& box = Placed(world, "Box", root.transform(), {0.5f, 0.5f}, {0, 0}, size);
    Picture(box, MenuArt::PopUpBox(), &MenuColors::popUp, true);
    Animator& animator = PopUpClips(box, show, hide);
    // Inactive from the start; the contents that the callers add to the box later stay hidden with
    // it.
    root.SetActive(false);
    return {&root, &box, &animator};
}

// Shows the loading texture until another one is assigned. It ignores taps, so in a grid cell they
// reach the card's button underneath.
RawImage& Thumbnail(World& world, Transform& parent, const std::string& name, Vector2 position,
                    float size) {
    GameObject& object = Placed(world, name, parent, {0.5f, 0.5f}, position, {size, size});
    RawImage& image = object.AddComponent<RawImage>();
    image.texture = MenuArt::Loading();
    image.raycastTarget = false;
    return image;
}

// The page is inset by 170 units at the bottom and 150 at the top. Its CanvasGroup is returned
// because the gallery holds its pages as groups, not as objects.
CanvasGroup& Page(World& world, Transform& parent, const std::string& name) {
    GameObject& page = Element(world, name, parent);
    page.GetComponent<RectTransform>()->Stretch(0, kTabBarHeight, 0, kHeaderHeight);
    return page.AddComponent<CanvasGroup>();
}

// A scrolling list filling `area` below `top` units: the list view over it.
ListView& ScrollingList(World& world, Transform& area, float top) {
    GameObject& viewport = Element(world, "Viewport", area);
    viewport.GetComponent<RectTransform>()->Stretch(0, 0, 0, top);
    viewport.AddComponent<Image>().color = Color(0, 0, 0, 0);  // catches drags between cells
    // Cuts off rows that are scrolled partly past the viewport, which would otherwise show over
    // the neighbouring parts.
    viewport.AddComponent<RectMask2D>();
    ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
    GameObject& content = Element(world, "Content", viewport.transform());
    // The content spans the viewport's width, is pinned to its top edge and begins with no height.
    content.GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    scroll.content = content.GetComponent<RectTransform>();
    // The list sits on the viewport object, so list.transform() is the viewport. Callers use it as
    // the parent of their row templates, which keeps those out of the scrolling content.
    ListView& list = viewport.AddComponent<ListView>();
    list.scrollRect = &scroll;
    list.paddingTop = 10;
    return list;
}

// A row template stretched across the list, `height` tall, with `cells` slots.
GameObject& RowTemplate(World& world, Transform& parent, const std::string& name, float height) {
    GameObject& row = Element(world, name, parent);
    // With the pivot at the top centre, the row's position names its upper edge.
    row.GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0, 0}, {0, height}, {0.5f, 1});
    return row;
}

// A cell's slot in its row, and its card with a soft shadow; the card catches the tap.
struct Card {
    GameObject* slot;
    GameObject* face;
    Button* button;
};

// Each cell takes an equal share of the row through its anchors, so it follows the row's width.
// Slot 1 of 3 spans 1/3 to 2/3; in a row 1080 wide with two slots, a cell gets 540 less 40, or 500
// units. The count is a float because an integer division would give 0 for every left edge.
Card CardIn(World& world, Transform& row, int slot, int cells) {
    const float n = static_cast<float>(cells);
    GameObject& cell = Element(world, "Cell" + std::to_string(slot), row);
    cell.GetComponent<RectTransform>()->Place({static_cast<float>(slot) / n, 0},
                                              {static_cast<float>(slot + 1) / n, 1}, {0, 0},
                                              {-2 * kCellMargin, -2 * kCellMargin});
    GameObject& shadow = Element(world, "Shadow", cell.transform());
    // Negative insets push the shadow out past the card: 14 units at the sides, 22 below and 4
    // above, so it appears to fall downwards.
    shadow.GetComponent<RectTransform>()->Stretch(-14, -22, -14, -4);
    Picture(shadow, MenuArt::CardShadow(), &MenuColors::cardShadow, true).raycastTarget = false;
    // Comes after the shadow to lie on top of it. The face also carries the Button, while the item
    // component goes on the slot.
    GameObject& face = Element(world, "Card", cell.transform());
    face.GetComponent<RectTransform>()->Stretch();
    Picture(face, MenuArt::Card(), &MenuColors::card, true);
    Button& button = face.AddComponent<Button>();
    return {&cell, &face, &button};
}

// Badges let taps through, so a tap on a corner still opens the card below.
Image& Badge(World& world, Transform& parent, const std::string& name, SpritePtr sprite, Role role,
             Vector2 anchor, Vector2 position, float size) {
    GameObject& object = Placed(world, name, parent, anchor, position, {size, size});
    Image& image = Picture(object, std::move(sprite), role);
    image.raycastTarget = false;
    return image;
}

// A progress bar along the bottom of a card: its track and the fill.
std::pair<GameObject*, Image*> ProgressBar(World& world, Transform& card, float width) {
    // The track covers 23 to 45 units above the card's bottom edge. The fill is inset by 4, which
    // leaves it 14 units tall.
    GameObject& track = Placed(world, "ProgressBG", card, {0.5f, 0}, {0, 34}, {width, 22});
    Picture(track, MenuArt::Pill(), &MenuColors::progressBack, true).raycastTarget = false;
    GameObject& fillObject = Element(world, "Progress", track.transform());
    fillObject.GetComponent<RectTransform>()->Stretch(4, 4, 4, 4);
    Image& fill = Picture(fillObject, nullptr, &MenuColors::progressFill);
    // A horizontally filled image shows progress by how much of it is drawn, so its rectangle
    // never has to be resized. The amount is left to the item that owns the bar.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.raycastTarget = false;
    return {&track, &fill};
}

// The template grid ------------------------------------------------------------------------------

GameObject& GalleryRow(World& world, Transform& parent, GalleryCanvas& gallery,
                       const std::string& name, int cells, float height, float thumbnailSize) {
    // The row's ListItem collects the cells from left to right, so an index in `items` is the
    // column. `name` is only the object's name; the caller registers the template in the list
    // separately.
    GameObject& row = RowTemplate(world, parent, name, height);
    ListItem& list = row.AddComponent<ListItem>();
    for (int slot = 0; slot < cells; ++slot) {
        Card card = CardIn(world, row.transform(), slot, cells);
        Item& item = card.slot->AddComponent<Item>();
        item.loading = MenuArt::Loading();
        item.gallery = &gallery;
        item.m_Button = card.button;
        Transform& face = card.face->transform();
        item.thumbnail = &Thumbnail(world, face, "Thumbnail", {0, 12}, thumbnailSize);
        // Badges scale with the thumbnail: 400 gives 88 units and 310 gives 68.2. Their centres
        // lie 0.7 of that inside the corner, so at 88 the badge's edge is 17.6 units from the
        // card's edge.
        const float badge = thumbnailSize * 0.22f;
        item.newTargetImage = &Badge(world, face, "New", MenuArt::NewBadge(), &MenuColors::badgeNew,
                                     {0, 1}, {badge * 0.7f, -badge * 0.7f}, badge);
        // The label hangs under the badge and so appears and disappears with it. Its font size is
        // cut to a whole number: 88 * 0.28 = 24.64 becomes 24.
        Words(world, item.newTargetImage->transform(), "ID_NEW", static_cast<int>(badge * 0.28f),
              {0.5f, 0.5f}, {0, 0}, {badge, badge}, &MenuColors::buttonText);
        item.templateType_Image =
            &Badge(world, face, "Reward", MenuArt::RewardBadge(), &MenuColors::badgeReward, {1, 1},
                   {-badge * 0.7f, -badge * 0.7f}, badge);
        MenuThemeTint::RewardBadge(*item.templateType_Image);
        // Sits in the same corner, with the same size, as the reward badge, so the two would cover
        // each other if both were shown.
        item.completeTargetImage =
            &Badge(world, face, "Complete", MenuArt::DoneBadge(), &MenuColors::badgeDone, {1, 1},
                   {-badge * 0.7f, -badge * 0.7f}, badge);
        auto [track, fill] = ProgressBar(world, face, thumbnailSize * 0.8f);
        item.progressBGImage = track->GetComponent<Image>();
        item.progressImage = fill;
        list.items.emplace_back(item);
    }
    return row;
}

GameObject& BannerRow(World& world, Transform& parent) {
    GameObject& row = RowTemplate(world, parent, "Banner", 380);
    GameObject& picture = Element(world, "BannerImage", row.transform());
    picture.GetComponent<RectTransform>()->Stretch(kCellMargin, kCellMargin / 2, kCellMargin,
                                                   kCellMargin / 2);
    Image& image = picture.AddComponent<Image>();
    // Keeps the sprite's proportions whatever the row's width is; the picture's area is 360 units
    // high, the row's 380 less 10 above and below.
    image.preserveAspect = true;
    image.raycastTarget = false;
    Banner& banner = row.AddComponent<Banner>();
    // The banner gets both sprites here; neither is put into the image at this point.
    banner.phone = MenuArt::BannerPhone();
    banner.pad = MenuArt::BannerPad();
    banner.banner = &image;
    // Anchored at the left edge with its centre 300 units in and a width of 520, the line runs
    // from 40 to 560. The text is empty at first because MultiLanguage::Show supplies it by its
    // ID.
    Text& line =
        scene_ui::Label(world, picture.transform(), "", 52, {0, 0.5f}, {300, 0}, {520, 220});
    MultiLanguage::Show(line, "ID_DAILY_NEW");
    line.alignment = Text::Anchor::MiddleLeft;
    return row;
}

void BuildTemplateGrid(World& world, CanvasGroup& page, GalleryCanvas& gallery,
                       const GalleryBuilder::Options& options) {
    // The source goes on an object without a parent, outside the menu's tree. Its folder has to be
    // set before Init, and Init runs before the list view and its manager are created.
    auto& source = world.CreateObject("MyDataSourceManager").AddComponent<MyDataSourceManager>();
    source.resourcesFolder = options.resourcesFolder;
    source.Init();
    ListView& list = ScrollingList(world, page.transform(), 0);
    Transform& holder = list.transform();
    list.AddTemplate("Banner", BannerRow(world, holder));
    // Both row variants are registered whatever the device is, so the choice between them can be
    // made later by name. The names here differ from those of the works list, which writes
    // "ListItem_Pad" with an underscore.
    list.AddTemplate("ListItem", GalleryRow(world, holder, gallery, "ListItem", 2, kPhoneRowHeight,
                                            kPhoneThumbnail));
    list.AddTemplate("ListItemPad", GalleryRow(world, holder, gallery, "ListItemPad", 3,
                                               kPadRowHeight, kPadThumbnail));
    ListViewManager& manager = list.gameObject().AddComponent<ListViewManager>();
    manager.listView = &list;
}

// The works grid and the daily task
// ----------------------------------------------------------------

GameObject& WorksRow(World& world, Transform& parent, const std::string& name, int cells,
                     float height, float thumbnailSize) {
    // Has the same geometry as the template rows, but no new or reward badge and no link to the
    // gallery.
    GameObject& row = RowTemplate(world, parent, name, height);
    WorkListItem& list = row.AddComponent<WorkListItem>();
    for (int slot = 0; slot < cells; ++slot) {
        Card card = CardIn(world, row.transform(), slot, cells);
        WorkItem& item = card.slot->AddComponent<WorkItem>();
        item.loading = MenuArt::Loading();
        item.m_Button = card.button;
        Transform& face = card.face->transform();
        item.thumbnail = &Thumbnail(world, face, "Thumbnail", {0, 12}, thumbnailSize);
        const float badge = thumbnailSize * 0.22f;
        item.completeTarget =
            &Badge(world, face, "Complete", MenuArt::DoneBadge(), &MenuColors::badgeDone, {1, 1},
                   {-badge * 0.7f, -badge * 0.7f}, badge);
        auto [track, fill] = ProgressBar(world, face, thumbnailSize * 0.8f);
        // WorkItem takes the track as an object, whereas Item takes the Image on it.
        item.progressBG = track;
        item.progress = fill;
        list.workItems.emplace_back(item);
    }
    return row;
}

void BuildTaskPanel(World& world, Transform& page) {
    // 230 units tall with its centre 135 below the page's top, the panel runs from 20 to 250 units
    // down and ends exactly where the works list begins.
    GameObject& root = Placed(world, "TaskPanel", page, {0.5f, 1}, {0, -kTaskPanelHeight / 2 - 10},
                              {1000, kTaskPanelHeight - 20});
    Picture(root, MenuArt::Card(), &MenuColors::card, true);
    TaskManager& task = root.AddComponent<TaskManager>();
    task.taskGo = root.GetComponent<RectTransform>();
    Badge(world, root.transform(), "Gift", MenuArt::Gift(), &MenuColors::badgeReward, {0, 0.5f},
          {100, 10}, 120);
    // Centred 470 units from the left edge and 560 wide, the text covers 190 to 750. The gift ends
    // at 160 and the button starts at 770 of 1000, so it fits between them; the bar and the
    // counter use the same column.
    Text& describe = Words(world, root.transform(), "", 40, {0, 1}, {470, -60}, {560, 70});
    describe.alignment = Text::Anchor::MiddleLeft;
    task.describeText = &describe;
    GameObject& frame = Placed(world, "TaskBar", root.transform(), {0, 0}, {470, 70}, {560, 30});
    Picture(frame, MenuArt::Pill(), &MenuColors::progressBack, true);
    // This bar is not a filled image like those on the cards. The fill has the frame's full size
    // and the mask hides any part of it that lies outside, so progress can be shown by moving it.
    // TaskManager gets both rectangles.
    frame.AddComponent<RectMask2D>();
    GameObject& moving = Element(world, "TaskBarFill", frame.transform());
    moving.GetComponent<RectTransform>()->Stretch();
    Picture(moving, MenuArt::Pill(), &MenuColors::progressFill, true);
    task.moveImage = moving.GetComponent<RectTransform>();
    task.moveParent = frame.GetComponent<RectTransform>();
    Text& counter = Words(world, root.transform(), "", 38, {0, 0}, {470, 125}, {560, 50},
                          &MenuColors::textNormal);
    counter.alignment = Text::Anchor::MiddleRight;
    task.taskCountText = &counter;
    Ref<TaskManager> ref(task);
    // The handler is written out here because On accepts GalleryCanvas methods only. It checks the
    // Ref in the same way.
    Button& button = PillButton(world, root.transform(), "TaskButton", "ID_TASK_GO", {1, 0.5f},
                                {-130, 0}, {200, 100}, &MenuColors::accent, [ref] {
                                    if (TaskManager* t = ref.Get()) t->ClickTaskButton();
                                });
    task.TaskButton = &button;
    // Relies on PillButton making the label the first child.
    task.taskText = button.gameObject().transform().GetChild(0)->gameObject().GetComponent<Text>();
    task.task_Image = {MenuArt::Pill(), MenuArt::Pill(), MenuArt::Pill()};
}

// WorksUI goes on the page itself. The list starts 250 units down, which leaves the task panel
// fixed above it while the works scroll.
void BuildWorksGrid(World& world, CanvasGroup& page) {
    BuildTaskPanel(world, page.transform());
    WorksUI& works = page.gameObject().AddComponent<WorksUI>();
    ListView& list = ScrollingList(world, page.transform(), kTaskPanelHeight);
    Transform& holder = list.transform();
    list.AddTemplate("ListItem",
                     WorksRow(world, holder, "ListItem", 2, kPhoneRowHeight, kPhoneThumbnail));
    list.AddTemplate("ListItem_Pad",
                     WorksRow(world, holder, "ListItem_Pad", 3, kPadRowHeight, kPadThumbnail));
    works.listView = &list;
    Text& none =
        Words(world, page.transform(),
              "ID_NO_WORKS", 44,
              {0.5f, 0.5f}, {0, 0}, {900, 200}, &MenuColors::textNormal);
    // The message is not hidden here. WorksUI is given the whole object, not just its Text, so
    // that it can be switched on and off.
    works.noWorks = &none.gameObject();
}

// The tab bar
// --------------------------------------------------------------------------------------

void BuildTabBar(World& world, Transform& menu, GalleryCanvas& gallery) {
    GameObject& bar = Element(world, "TabBar", menu);
    bar.GetComponent<RectTransform>()->Place({0, 0}, {1, 0}, {0, kTabBarHeight / 2},
                                             {0, kTabBarHeight});
    Picture(bar, nullptr, &MenuColors::tabBar);
    // One row for each tab. `image` and `text` point to Ref fields inside the gallery, so the loop
    // below can fill the right fields without a case for each tab.
    struct TabSpec {
        const char* name;
        const char* label;
        SpritePtr icon;
        void (GalleryCanvas::*click)();
        Ref<Image>* image;
        Ref<Text>* text;
    };
    // The order of the entries is the order of the tabs from left to right.
    const TabSpec tabs[] = {
        {"GalleryTab", "ID_TAB_GALLERY", MenuArt::TabGallery(), &GalleryCanvas::OnClickGallery,
         &gallery.libray, &gallery.gallery_Text},
        {"WorksTab", "ID_TAB_WORKS", MenuArt::TabWorks(), &GalleryCanvas::OnClickWorks,
         &gallery.wrok, &gallery.works_Text},
        {"CreationTab", "ID_TAB_CREATION", MenuArt::TabCreation(), &GalleryCanvas::OnClickCreation,
         &gallery.creat, &gallery.creation_Text},
    };
    // A single mark serves all the tabs. It starts at the bar's middle, which is where the second
    // tab is centred, and the gallery gets its image.
    GameObject& mark = Placed(world, "ChosenMark", bar.transform(), {0.5f, 1}, {0, -8}, {140, 16});
    Image& markImage = mark.AddComponent<Image>();
    markImage.sprite = MenuArt::TabChosen();
    markImage.raycastTarget = false;
    gallery.chosenMark = &markImage;
    for (int i = 0; i < 3; ++i) {
        const TabSpec& tab = tabs[i];
        // Centres each tab in its third of the bar: 1/6, 1/2 and 5/6. On a bar 1080 wide that is
        // 180, 540 and 900, and a tab 330 wide fits into a third of 360.
        const float x = (static_cast<float>(i) + 0.5f) / 3;
        GameObject& button = Element(world, tab.name, bar.transform());
        button.GetComponent<RectTransform>()->Place({x, 0}, {x, 1}, {0, 0}, {330, 0});
        // The invisible image makes the tab's whole area react to a tap, not just its icon.
        button.AddComponent<Image>().color = Color(0, 0, 0, 0);
        button.AddComponent<Button>().onClick.AddListener(On(gallery, tab.click));
        GameObject& icon =
            Placed(world, "Icon", button.transform(), {0.5f, 0.5f}, {0, 22}, {84, 84});
        Image& iconImage = icon.AddComponent<Image>();
        iconImage.sprite = tab.icon;
        iconImage.raycastTarget = false;
        *tab.image = &iconImage;
        *tab.text = &scene_ui::Label(world, button.transform(), "", 34, {0.5f, 0.5f}, {0, -48},
                                     {330, 50});
        MenuThemeTint::TabLabel(**tab.text);
        MultiLanguage::Show(**tab.text, tab.label);
    }
    // The normal and the chosen sprite of a tab are the same picture, so swapping them does not
    // change the icon's shape.
    gallery.librayNormal = gallery.librayHeigth = MenuArt::TabGallery();
    gallery.worksNormal = gallery.worksHeigth = MenuArt::TabWorks();
    gallery.creationNormal = gallery.creationHeigth = MenuArt::TabCreation();
    const MenuColors& black = MenuColors::For(Theme::Black);
    const MenuColors& white = MenuColors::For(Theme::White);
    // The fields without a suffix hold the black theme's colours, and those with _White the white
    // theme's. They are read once here, so the gallery has both sets whichever theme is in use.
    gallery.textNormal = black.textNormal;
    gallery.textHeigth = black.textHeigth;
    gallery.textNormal_White = white.textNormal;
    gallery.textHeigth_White = white.textHeigth;
}

// Pop-ups
// ------------------------------------------------------------------------------------------

void BuildRewardPopUp(World& world, Transform& menu, GalleryCanvas& gallery) {
    // Texts hang from the box's top or bottom edge and the button from the bottom, while the
    // thumbnail is placed from the centre. A change in the box's height therefore moves them
    // relative to each other.
    PopUp popUp = MakePopUp(world, menu, "RewardUnlockPopUp", {860, 1080}, "RewardPopUpShow",
                            "RewardPopUpHide");
    Transform& box = popUp.box->transform();
    Words(world, box, "ID_UNLOCK_TITLE", 52, {0.5f, 1}, {0, -110}, {760, 160});
    gallery.thumbnail = &Thumbnail(world, box, "Thumbnail", {0, 60}, 480);
    Words(world, box, "ID_UNLOCK_TEXT", 38, {0.5f, 0},
          {0, 260}, {760, 120}, &MenuColors::textNormal);
    PillButton(world, box, "WatchButton", "ID_WATCH_AD", {0.5f, 0}, {0, 120}, {560, 130},
               &MenuColors::accent, On(gallery, &GalleryCanvas::OnClickWatchReward));
    IconButton(world, box, "CloseButton", MenuArt::Close(), {1, 1}, {-60, -60}, 72,
               &MenuColors::textNormal, On(gallery, &GalleryCanvas::OnClickCloseRewardPopUp));
    gallery.rewardUnlockPopUp = popUp.root;
    gallery.reward_Ani = popUp.animator;
}

// The pop-up of a template with progress: its picture, the continue group (continue and
// restart) for a picture under way, the restart group (restart and share) for a finished one.
struct ProgressPopUp {
    PopUp popUp;
    RawImage* picture;
    GameObject* continueGroup;
    GameObject* restartGroup;
};

// Builds the part that both progress pop-ups have in common. Continue, restart and share lead to
// the same gallery methods from either one, so those methods cannot tell from the call which
// pop-up was used. Only the close handler is passed in.
ProgressPopUp BuildProgressPopUp(World& world, Transform& menu, GalleryCanvas& gallery,
                                 const std::string& name, void (GalleryCanvas::*close)()) {
    PopUp popUp =
        MakePopUp(world, menu, name, {860, 1120}, "WorkComplatePopUp", "WorkCompletePopUpHide");
    Transform& box = popUp.box->transform();
    RawImage& picture = Thumbnail(world, box, "Thumbnail", {0, 150}, 600);
    // Both groups are stretched over the box and put their buttons at the same two places, so they
    // must not be visible together. They are returned as objects, and neither is deactivated here.
    GameObject& continueGroup = Element(world, "ContinueGroup", box);
    continueGroup.GetComponent<RectTransform>()->Stretch();
    PillButton(world, continueGroup.transform(), "ContinueButton", "ID_CONTINUE", {0.5f, 0},
               {-185, 140}, {340, 130}, &MenuColors::accent,
               On(gallery, &GalleryCanvas::OnClickContinue));
    PillButton(world, continueGroup.transform(), "RestartButton", "ID_RESTART", {0.5f, 0},
               {185, 140}, {340, 130}, &MenuColors::quiet,
               On(gallery, &GalleryCanvas::OnClickRestart));
    GameObject& restartGroup = Element(world, "RestartGroup", box);
    restartGroup.GetComponent<RectTransform>()->Stretch();
    PillButton(world, restartGroup.transform(), "RestartButton", "ID_RESTART", {0.5f, 0},
               {-185, 140}, {340, 130}, &MenuColors::accent,
               On(gallery, &GalleryCanvas::OnClickRestart));
    PillButton(world, restartGroup.transform(), "ShareButton", "ID_SHARE", {0.5f, 0}, {185, 140},
               {340, 130}, &MenuColors::quiet, On(gallery, &GalleryCanvas::OnClickShare));
    IconButton(world, box, "CloseButton", MenuArt::Close(), {1, 1}, {-60, -60}, 72,
               &MenuColors::textNormal, On(gallery, close));
    return {popUp, &picture, &continueGroup, &restartGroup};
}

// The first pop-up fills the gallery's view fields and the second the works fields. The two must
// not be mixed up, since each has its own animator and its own method to hide it.
void BuildProgressPopUps(World& world, Transform& menu, GalleryCanvas& gallery) {
    ProgressPopUp view =
        BuildProgressPopUp(world, menu, gallery, "ViewOnClickPopUp", &GalleryCanvas::HideViewPopUP);
    gallery.viewOnClickPopUp = view.popUp.root;
    gallery.viewThumbnail = view.picture;
    gallery.continueView = view.continueGroup;
    gallery.restartView = view.restartGroup;
    gallery.view_Ani = view.popUp.animator;

    ProgressPopUp work = BuildProgressPopUp(world, menu, gallery, "WorkOnClickPopUp",
                                            &GalleryCanvas::HideWorksPopUp);
    // Only the works pop-up can delete. The icon is the same picture as the close button in the
    // opposite corner, so the label next to it is what tells them apart. The label is a separate
    // object and not part of the button.
    IconButton(world, work.popUp.box->transform(), "DeleteButton", MenuArt::Close(), {0, 1},
               {60, -60}, 56, &MenuColors::accent, On(gallery, &GalleryCanvas::OnClickDelete));
    Words(world, work.popUp.box->transform(), "ID_DELETE", 30, {0, 1}, {150, -60}, {180, 60},
          &MenuColors::textHeigth)
        .alignment = Text::Anchor::MiddleLeft;
    gallery.workOnClickPopUp = work.popUp.root;
    gallery.workThumbnail = work.picture;
    gallery.continue_Btn = work.continueGroup;
    gallery.restart_Btn = work.restartGroup;
    gallery.click_Ani = work.popUp.animator;
}

void BuildConfirmPopUp(World& world, Transform& menu, GalleryCanvas& gallery) {
    PopUp popUp =
        MakePopUp(world, menu, "ConfimPopUp", {860, 640}, "ConfimPopUpShow", "ConfimPopUpHide");
    Transform& box = popUp.box->transform();
    // Title, content and the confirm button's label are created empty, and the gallery keeps
    // pointers to all three. One pop-up can thus serve several questions, each setting its own
    // words.
    gallery.title_Text = &Words(world, box, "", 54, {0.5f, 1}, {0, -90}, {760, 90});
    gallery.content_Text =
        &Words(world, box, "", 38, {0.5f, 0.5f}, {0, 40}, {760, 200}, &MenuColors::textNormal);
    // Built without a handler. The gallery gets the button itself, and whoever opens the pop-up
    // has to attach the action; cancel is always the same and is wired here.
    Button& confirm = PillButton(world, box, "ConfimButton", "", {0.5f, 0}, {-185, 110}, {340, 130},
                                 &MenuColors::accent, nullptr);
    gallery.confim_Button = &confirm;
    gallery.confim_Text =
        confirm.gameObject().transform().GetChild(0)->gameObject().GetComponent<Text>();
    PillButton(world, box, "CancelButton", "ID_CANCEL", {0.5f, 0}, {185, 110}, {340, 130},
               &MenuColors::quiet, On(gallery, &GalleryCanvas::OnClickConfimPopUpCancel));
    gallery.confimPopUp = popUp.root;
    gallery.confim_Ani = popUp.animator;
}

void BuildCommentPopUp(World& world, Transform& menu, GalleryCanvas& gallery) {
    // The hide clip carries the reward pop-up's clip name, but it is added to this box's own
    // Animator, so the two do not get in each other's way.
    PopUp popUp =
        MakePopUp(world, menu, "CommentPopUp", {860, 600}, "CommentPopUpShow", "RewardPopUpHide");
    Transform& box = popUp.box->transform();
    Words(world, box, "ID_RATE_TITLE", 48, {0.5f, 1}, {0, -150},
          {760, 200});
    PillButton(world, box, "GoButton", "ID_RATE_GO", {0.5f, 0}, {-185, 110}, {340, 130},
               &MenuColors::accent, On(gallery, &GalleryCanvas::OnClickGoToComment));
    PillButton(world, box, "LaterButton", "ID_LATER", {0.5f, 0}, {185, 110}, {340, 130},
               &MenuColors::quiet, On(gallery, &GalleryCanvas::OnClickLaterToGo));
    gallery.commentPopUp = popUp.root;
    gallery.comment_Ani = popUp.animator;
}

// Does not use MakePopUp: there is no shadow and no animator, and the root stays active. The
// gallery receives a CanvasGroup in place of the root object.
void BuildExitPanel(World& world, Transform& menu, GalleryCanvas& gallery) {
    GameObject& root = Element(world, "BackUI", menu);
    root.GetComponent<RectTransform>()->Stretch();
    Picture(root, nullptr, &MenuColors::dim);
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    GameObject& box = Placed(world, "Box", root.transform(), {0.5f, 0.5f}, {0, 0}, {860, 520});
    Picture(box, MenuArt::PopUpBox(), &MenuColors::popUp, true);
    Words(world, box.transform(), "ID_EXIT_TITLE", 50, {0.5f, 1}, {0, -140},
          {760, 200});
    PillButton(world, box.transform(), "ExitButton", "ID_EXIT", {0.5f, 0}, {-185, 110},
               {340, 130}, &MenuColors::quiet, On(gallery, &GalleryCanvas::ExitGame));
    // SetBackUIState takes an argument, so On cannot wrap it and the Ref check is repeated here.
    Ref<GalleryCanvas> ref(gallery);
    PillButton(world, box.transform(), "StayButton", "ID_STAY", {0.5f, 0}, {185, 110},
               {340, 130}, &MenuColors::accent, [ref] {
                   if (GalleryCanvas* g = ref.Get()) g->SetBackUIState(false);
               });
    gallery.backUICanvasGroup = &group;
}

// Gets a canvas of its own with the order from the options, so how it stacks against the menu does
// not depend on the order of siblings.
void BuildCover(World& world, GalleryCanvas& gallery, int order) {
    GameObject& canvas = scene_ui::CanvasObject(world, "TranslationCanvas", order);
    GameObject& cover = Element(world, "Translation", canvas.transform());
    cover.GetComponent<RectTransform>()->Stretch();
    Picture(cover, nullptr, &MenuColors::background);
    CanvasGroup& group = cover.AddComponent<CanvasGroup>();
    // Transparent but active from the start, so showing the cover is a matter of raising the
    // alpha.
    group.alpha = 0;
    Words(world, cover.transform(), "ID_LOADING", 48, {0.5f, 0.5f}, {0, 0}, {900, 100},
          &MenuColors::textNormal);
    gallery.translation = &group;
}

}  // namespace

// Returns the screen component; the rest is reached through GalleryCanvas, which is added to the
// same object. The folders from the options are stored before any page is built.
MenuUI& GalleryBuilder::BuildGallery(World& world, Transform& canvas, const Options& options) {
    GameObject& menu = Element(world, "MenuUI", canvas);
    menu.GetComponent<RectTransform>()->Stretch();
    Picture(menu, nullptr, &MenuColors::background);
    menu.AddComponent<CanvasGroup>();
    MenuUI& screen = menu.AddComponent<MenuUI>();
    GalleryCanvas& gallery = menu.AddComponent<GalleryCanvas>();
    gallery.menu = &screen;
    gallery.dataFolder = options.dataFolder;
    gallery.resourcesFolder = options.resourcesFolder;

    CanvasGroup& galleryPage = Page(world, menu.transform(), "Gallery");
    CanvasGroup& worksPage = Page(world, menu.transform(), "Works");
    CanvasGroup& creationPage = Page(world, menu.transform(), "Creation");
    gallery.gallery = &galleryPage;
    gallery.works = &worksPage;
    gallery.creation = &creationPage;
    BuildTemplateGrid(world, galleryPage, gallery, options);
    BuildWorksGrid(world, worksPage);
    // The manager that comes back is not needed here. Its pop-ups belong to the creation page, so
    // their veil covers the page's area and leaves the header and the tab bar free.
    CreationTabBuilder::Build(world, creationPage, options.dataFolder, options.resourcesFolder);

    GameObject& header = Element(world, "Header", menu.transform());
    header.GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0, -kHeaderHeight / 2},
                                                {0, kHeaderHeight});
    Picture(header, nullptr, &MenuColors::header);
    Words(world, header.transform(), "ID_GAME_NAME", 58, {0.5f, 0.5f}, {0, 0},
          {1000, kHeaderHeight});
    BuildTabBar(world, menu.transform(), gallery);

    // The pop-ups come after the pages, header and tab bar, so their veils cover all of these. The
    // exit panel is the last child of the menu and lies over the other pop-ups.
    BuildRewardPopUp(world, menu.transform(), gallery);
    BuildProgressPopUps(world, menu.transform(), gallery);
    BuildConfirmPopUp(world, menu.transform(), gallery);
    BuildCommentPopUp(world, menu.transform(), gallery);
    BuildExitPanel(world, menu.transform(), gallery);
    BuildCover(world, gallery, options.coverCanvasOrder);
    return screen;
}

}  // namespace sparvo
