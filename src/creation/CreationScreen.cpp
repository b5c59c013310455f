/*
 * Builds the creation screen's object tree and wires it to CreationUI. Build makes the root with
 * the screen component first, then the touch surface, the drawing controls, the share page, the
 * dialogs and the photo objects, storing the pieces in the screen's fields as it goes. Taps travel
 * through On to CreationUI methods, and colors are given as roles so that CreationThemeTint can
 * look them up per theme. Palette buttons are not made here: only their template is, and
 * LayOutPalette places the buttons when onPaletteBuilt is called. The screen is hidden at the end,
 * once its parts are set.
 */
#include "creation/CreationScreen.h"

#include <functional>
#include <string>

#include "board/CameraSequinDotDetect.h"
#include "creation/CreationThemeTint.h"
#include "creation/CreationUI.h"
#include "creation/PaintPanel.h"
#include "creation/PhotoImportManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneUi.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "presentation/MultiLanguage.h"

namespace sparvo {

namespace {

using namespace scene_ui;

using Role = CreationThemeTint::Role;

constexpr int kPaletteColumns = 10;

// One anchor serves as both corners, so the box keeps its fixed size instead of stretching with
// its parent. The role is a pointer to a CreationColors member, which names a color without fixing
// the theme.
GameObject& Box(World& world, const std::string& name, Transform& parent, Vector2 anchor,
                Vector2 position, Vector2 size, Role role) {
    GameObject& object = world.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Place(anchor, anchor, position, size);
    CreationThemeTint::Tint(object.AddComponent<Image>(), role);
    return object;
}

// The anchors span the full width, so the width in the size is 0. The center lies half the height
// inside the edge: a top strip of 170 sits at -85.
GameObject& Strip(World& world, const std::string& name, Transform& parent, bool top,
                  float height) {
    GameObject& object = world.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Place({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f},
                                               {0, top ? -height / 2 : height / 2}, {0, height});
    CreationThemeTint::Tint(object.AddComponent<Image>(), &CreationColors::bar);
    return object;
}

// A full-size layer with its own CanvasGroup, so that the controls and the share page can be
// handled as two separate wholes.
CanvasGroup& Group(World& world, const std::string& name, Transform& parent) {
    GameObject& object = world.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Stretch();
    return object.AddComponent<CanvasGroup>();
}

// A button whose label is the text of an id in the player's language; `accent` for the one
// that goes on, else a quiet one.
Button& Labelled(World& world, Transform& parent, const std::string& id, Vector2 anchor,
                 Vector2 position, Vector2 size, bool accent, std::function<void()> onClick) {
    Button& button =
        TextButton(world, parent, id, anchor, position, size, Color::White(), std::move(onClick));
    // The id passed to TextButton is only the first label; this call ties the label to the
    // language text.
    MultiLanguage::ShowIn(button.gameObject(), id);
    if (accent) {
        CreationThemeTint::Tint(button, &CreationColors::accent, &CreationColors::accentText);
    } else {
        CreationThemeTint::Tint(button, &CreationColors::quiet, &CreationColors::quietText);
    }
    return button;
}

Text& Words(World& world, Transform& parent, const std::string& id, int size, Vector2 anchor,
            Vector2 position, Vector2 box, Role role = &CreationColors::text) {
    Text& text = Label(world, parent, "", size, anchor, position, box);
    // The label starts empty because its words come from the id.
    MultiLanguage::Show(text, id);
    CreationThemeTint::Tint(text, role);
    return text;
}

// Wraps a CreationUI method as a click handler. It holds a Ref and not a plain pointer, so a click
// after the screen is gone does nothing.
std::function<void()> On(CreationUI& screen, void (CreationUI::*action)()) {
    Ref<CreationUI> ref(screen);
    return [ref, action] {
        if (CreationUI* s = ref.Get()) (s->*action)();
    };
}

// The button that palette entries are copied from. It needs the RectTransform and the toggle
// graphic, since LayOutPalette uses both on the copies.
GameObject& PaletteButtonTemplate(World& world, Transform& parent) {
    GameObject& button = world.CreateObject("PaletteButton", &parent);
    button.AddComponent<RectTransform>().sizeDelta = {84, 84};
    Image& face = button.AddComponent<Image>();
    face.sprite = nullptr;
    GameObject& ring = world.CreateObject("Ring", &button.transform());
    ring.AddComponent<RectTransform>().Place({0.5f, 0}, {0.5f, 0}, {0, -12}, {60, 10});
    Image& mark = ring.AddComponent<Image>();
    mark.color = Color::White();
    // The mark takes no touches of its own, so it cannot get in the way of the button.
    mark.raycastTarget = false;
    Toggle& toggle = button.AddComponent<Toggle>();
    toggle.graphic = &mark;
    // Inactive, because it is a pattern and not a color the player can pick.
    button.SetActive(false);
    return button;
}

// Fills the two bars and stores in the screen the parts it changes later: the counter, the finish
// button's image, the palette group, the button template and the eraser toggle.
void BuildDrawingControls(World& world, CreationUI& screen, CanvasGroup& controls) {
    GameObject& top = Strip(world, "TopBar", controls.transform(), true, 170);
    Labelled(world, top.transform(), "ID_BACK", {0, 0.5f}, {150, 0}, {240, 110}, false,
             On(screen, &CreationUI::BackToMenu));
    // The counter shows numbers, so it has no language id and is tinted by hand instead of going
    // through Words.
    screen.remainText =
        &Label(world, top.transform(), "0/1000", 56, {0.5f, 0.5f}, {0, 0}, {400, 110});
    CreationThemeTint::Tint(*screen.remainText, &CreationColors::text);
    Button& finish = Labelled(world, top.transform(), "ID_DONE", {1, 0.5f}, {-150, 0}, {240, 110},
                              true, On(screen, &CreationUI::OnClickComplete));
    screen.finishButton = finish.gameObject().GetComponent<Image>();

    GameObject& bottom = Strip(world, "BottomBar", controls.transform(), false, 400);
    GameObject& palette = world.CreateObject("Palette", &bottom.transform());
    palette.AddComponent<RectTransform>().Place({0.5f, 1}, {0.5f, 1}, {0, -110}, {1040, 200});
    screen.content = &palette.AddComponent<ToggleGroup>();
    screen.paletteButtonTemplate = &PaletteButtonTemplate(world, bottom.transform());

    // Built from a Box because it needs a Toggle, while Labelled makes a Button. At -250 and 250
    // with a width of 420, it and the photo button leave a gap of 80 between them.
    GameObject& eraserObject = Box(world, "Eraser", bottom.transform(), {0.5f, 0}, {-250, 85},
                                   {420, 110}, &CreationColors::quiet);
    Words(world, eraserObject.transform(), "ID_ERASER", 44, {0.5f, 0.5f}, {0, 0}, {420, 110},
          &CreationColors::quietText);
    Toggle& eraser = eraserObject.AddComponent<Toggle>();
    // Lit while the eraser is on: the toggle sets its alpha, so it follows no theme.
    GameObject& lit = world.CreateObject("On", &eraserObject.transform());
    lit.AddComponent<RectTransform>().Place({0.5f, 0}, {0.5f, 0}, {0, 6}, {380, 10});
    Image& litImage = lit.AddComponent<Image>();
    // Both palettes have the same accent, so taking it from the black one suits either theme.
    // Alpha 0 matches an eraser that starts off.
    litImage.color = CreationColors::For(Theme::Black).accent.WithAlpha(0);
    litImage.raycastTarget = false;
    eraser.graphic = &litImage;
    Ref<CreationUI> ref(screen);
    eraser.onValueChanged.AddListener([ref](bool on) {
        if (CreationUI* s = ref.Get()) s->EraserValueChanged(on);
    });
    screen.toggleEraser = &eraser;
    Labelled(world, bottom.transform(), "ID_PHOTO", {0.5f, 0}, {250, 85}, {420, 110}, false,
             On(screen, &CreationUI::CreatNew));
}

// Runs again for a rebuilt palette, and sets positions and mark colors from scratch, so repeated
// calls give the same result.
void LayOutPalette(CreationUI& screen) {
    const Color mark = CreationThemeTint::Shown(screen.world()).mark;
    int n = 0;
    for (Ref<Toggle>& button : screen.paletteButtons) {
        Toggle* toggle = button.Get();
        // Buttons that are gone are passed over without counting, so the grid has no holes.
        if (!toggle) continue;
        // The toggle shows its mark through the alpha alone.
        if (Graphic* ring = toggle->graphic.Get()) ring->color = mark.WithAlpha(ring->color.a);
        // Button 13 falls in column 3 of row 1, at x = (3 - 4.5) * 100 = -150 and y = -150. Two
        // rows fill the palette's height of 200; a third would run over the buttons below it.
        const int column = n % kPaletteColumns;
        const int row = n / kPaletteColumns;
        toggle->gameObject().GetComponent<RectTransform>()->Place(
            {0.5f, 1}, {0.5f, 1},
            {(static_cast<float>(column) - (kPaletteColumns - 1) / 2.0f) * 100,
             -50.0f - 100.0f * static_cast<float>(row)},
            {84, 84});
        ++n;
    }
}

// A dialog over the screen: a question and two buttons, the one that goes on at the right.
GameObject& Dialog(World& world, Transform& root, const std::string& name,
                   const std::string& question, const std::string& no, std::function<void()> onNo,
                   const std::string& yes, std::function<void()> onYes) {
    // The veil fills the whole screen and is the parent of the box, so switching this one object
    // shows or hides the entire dialog.
    GameObject& dim = world.CreateObject(name, &root);
    dim.AddComponent<RectTransform>().Stretch();
    CreationThemeTint::Tint(dim.AddComponent<Image>(), &CreationColors::dim);
    GameObject& box = Box(world, "Box", dim.transform(), {0.5f, 0.5f}, {0, 0}, {880, 520},
                          &CreationColors::popUp);
    Words(world, box.transform(), question, 54, {0.5f, 0.5f}, {0, 100}, {800, 220});
    // Two buttons 370 wide at -205 and 205 leave 40 between them and 50 to each side of the 880
    // box.
    Labelled(world, box.transform(), no, {0.5f, 0.5f}, {-205, -140}, {370, 120}, false,
             std::move(onNo));
    Labelled(world, box.transform(), yes, {0.5f, 0.5f}, {205, -140}, {370, 120}, true,
             std::move(onYes));
    // Starts hidden; the returned object is what the screen keeps to open it.
    dim.SetActive(false);
    return dim;
}

void BuildDialogs(World& world, CreationUI& screen, Transform& root) {
    screen.confimPopUP = &Dialog(world, root, "ConfimPopUp", "ID_SAVE_CREATION", "ID_DISCARD",
                                 On(screen, &CreationUI::OnClickConfimCancel), "ID_SAVE",
                                 On(screen, &CreationUI::OnClickConfimButton));
    screen.importRewardPopUp =
        &Dialog(world, root, "ImportRewardPopUp", "ID_IMPORT_PHOTO_ADVERT", "ID_CANCEL",
                On(screen, &CreationUI::OnClickWatchRewardCancel), "ID_WATCH_ADVERT",
                On(screen, &CreationUI::OnClickWatchReward));
}

// Builds the page of the finished picture over an opaque back, and hands the screen the image that
// will show the thumbnail.
void BuildSharePanel(World& world, CreationUI& screen, CanvasGroup& share) {
    GameObject& back = world.CreateObject("Back", &share.transform());
    back.AddComponent<RectTransform>().Stretch();
    CreationThemeTint::Tint(back.AddComponent<Image>(), &CreationColors::shareBack);
    Words(world, share.transform(), "ID_FINISHED", 64, {0.5f, 1}, {0, -130}, {1000, 120});
    // The picture is 1100 high and 618.75 wide, the 1080 to 1920 shape. The frame adds 15 both
    // ways, which leaves a border of 7.5 on each side.
    GameObject& frame = Box(world, "Frame", share.transform(), {0.5f, 0.5f}, {0, 120},
                            {(1100.0f * 1080 / 1920) + 15, 1115}, &CreationColors::mark);
    GameObject& picture = world.CreateObject("Thumbnail", &frame.transform());
    picture.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                {1100.0f * 1080 / 1920, 1100});
    screen.thumbnail = &picture.AddComponent<Image>();
    // A thumbnail of another shape is fitted into the area and not stretched.
    screen.thumbnail->preserveAspect = true;
    Labelled(world, share.transform(), "ID_SAVE_TO_ALBUM", {0.5f, 0}, {-260, 300}, {460, 130}, true,
             On(screen, &CreationUI::OnClickCreationSave));
    Labelled(world, share.transform(), "ID_SHARE", {0.5f, 0}, {260, 300}, {460, 130}, true,
             On(screen, &CreationUI::OnClickCreationShare));
    Labelled(world, share.transform(), "ID_BACK", {0.5f, 0}, {0, 130}, {460, 120}, false,
             On(screen, &CreationUI::OnClickShareBack));
}

}  // namespace

// Takes the canvas to hang the screen on, the shipped resources and the data folder. The returned
// screen is a component of an object in the world, so the caller must not delete it.
CreationUI& CreationScreen::Build(World& world, Transform& canvas, const Resources& shipped,
                                  const std::filesystem::path& dataFolder) {
    GameObject& root = world.CreateObject(CreationUI::kObjectName, &canvas);
    root.AddComponent<RectTransform>().Stretch();
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    CreationUI& screen = root.AddComponent<CreationUI>();
    screen.canvasGroup = &group;
    screen.dataFolder = dataFolder;
    // A missing resource gives an empty text, so the build goes on without it.
    screen.colorsValue = shipped.LoadText("CreationPalette").value_or("");
    screen.defaultSvg = shipped.LoadText("DefaultSvg").value_or("");
    // The board is found through the detector's instance, so that detector and its sequinMove must
    // exist before Build runs; otherwise the screen's sequin stays unset.
    if (CameraSequinDotDetect* builder = CameraSequinDotDetect::Instance())
        if (Transform* board = builder->sequinMove.Get()) screen.sequin = &board->gameObject();

    // The surface takes the touches between the bars.
    GameObject& surface = world.CreateObject("PaintPanel", &root.transform());
    // The 400 and 170 repeat the heights of BottomBar and TopBar, so a change to a bar's height
    // must be made here too.
    surface.AddComponent<RectTransform>().Stretch(0, 400, 0, 170);
    // Fully transparent: the image is there to receive touches, not to be seen.
    surface.AddComponent<Image>().color = Color(0, 0, 0, 0);
    PaintPanel& panel = surface.AddComponent<PaintPanel>();
    panel.creation = &screen;
    // Made without a parent, so the ball lives in the world beside the board and not in the canvas
    // layout.
    GameObject& ballObject = world.CreateObject("CreationBall");
    ballObject.transform().SetLocalScale({0.35f, 0.35f, 0.35f});
    panel.ball = &ballObject.AddComponent<SphereCollider>();
    screen.paintPanel = &panel;

    CanvasGroup& controls = Group(world, "Creation_GameUI", root.transform());
    BuildDrawingControls(world, screen, controls);
    screen.creation_GameUI = &controls;
    CanvasGroup& share = Group(world, "Creation_ShareUI", root.transform());
    BuildSharePanel(world, screen, share);
    screen.creation_ShareUI = &share;
    // Added after the controls and the share page, so the dialogs come last among the root's
    // children and can cover both.
    BuildDialogs(world, screen, root.transform());

    GameObject& quadObject = world.CreateObject("PhotoQuad");
    // Slightly behind the plane z = 0 for a camera that looks along +z.
    quadObject.transform().SetLocalPosition({0, 0, 0.05f});
    SpriteRenderer& quad = quadObject.AddComponent<SpriteRenderer>();
    // Far below the orders counted up from 0 for sequins, so the photo is drawn beneath them.
    quad.sortingOrder = -32000;
    PhotoImportManager& photo =
        world.CreateObject("PhotoImportManager").AddComponent<PhotoImportManager>();
    photo.quad = &quad;
    photo.creation = &screen;
    // Without a shipped picture the manager keeps its own default image.
    if (auto image = shipped.LoadPicture("DefaultCreationPhoto"))
        photo.test_Texture = std::move(*image);
    // Called after the quad is assigned.
    photo.CollapseQuad();
    screen.photo = &photo;
    // Gives the screen the layout as a callback, so CreationUI needs no knowledge of the grid. The
    // screen comes in as an argument, so nothing is captured.
    screen.onPaletteBuilt = [](CreationUI& s) { LayOutPalette(s); };
    screen.Hide();
    return screen;
}

}  // namespace sparvo
