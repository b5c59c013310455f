/*
 * Builds the picture editor's object tree in code and wires it to one OpenFileCanvas, which it
 * returns. The tap surface fills the space between a top bar with the file buttons, the count and
 * the size slider, and a bottom bar with the color swatch, the hint and the reset button. Controls
 * reach the editor through Ref callbacks, and the editor gets pointers to the elements it has to
 * update. Theme colors are attached as each element is created, so later theme changes need no
 * work here.
 */
#include "creation/EditorScreen.h"

#include <functional>
#include <string>

#include "board/SvgLinePivot.h"
#include "creation/CreationColors.h"
#include "creation/CreationThemeTint.h"
#include "creation/EditorTapPanel.h"
#include "creation/OpenFileCanvas.h"
#include "creation/SvgDotImport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneUi.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "presentation/Texts.h"
#include "presentation/ThemeFollower.h"

namespace sparvo {

namespace {

std::string Localized(World& world, const std::string& id) {
    return world.Use<Texts>().Localize(id);
}

using namespace scene_ui;

// The board behind the picture takes the theme's color while the editor is in front.
class EditorBackdrop : public Behaviour<EditorBackdrop, ThemeFollower> {
public:
    void Awake() override { listensFromStart = true; }
    void Started() override { ApplyShown(); }
    // The color goes to the main camera's background and not to a UI image, so it lies behind
    // everything drawn. Without a main camera the change is skipped.
    void OnThemeChange(Theme theme) override {
        if (Camera* camera = Camera::Main(world()))
            camera->backgroundColor = CreationColors::For(theme).board;
    }
};

Button& Pressed(World& world, Transform& parent, const std::string& label, Vector2 anchor,
                Vector2 position, Vector2 size, bool accent, std::function<void()> onClick) {
    // White is a temporary face color; the tint below replaces it with the accent pair for a main
    // action or the quiet pair for the others.
    Button& button = TextButton(world, parent, label, anchor, position, size, Color::White(),
                                std::move(onClick));
    if (accent) {
        CreationThemeTint::Tint(button, &CreationColors::accent, &CreationColors::accentText);
    } else {
        CreationThemeTint::Tint(button, &CreationColors::quiet, &CreationColors::quietText);
    }
    return button;
}

// Wraps a member that takes and returns nothing as a click handler. It holds a Ref, so a click
// that arrives after the editor is gone does nothing.
std::function<void()> On(OpenFileCanvas& editor, void (OpenFileCanvas::*action)()) {
    Ref<OpenFileCanvas> ref(editor);
    return [ref, action] {
        if (OpenFileCanvas* e = ref.Get()) (e->*action)();
    };
}

// Makes a bar across the full width, flush with the top or bottom edge. The anchors span 0 to 1
// horizontally, and the center lies half the height inside the edge: a top bar of 330 sits at
// -165, a bottom bar of 170 at 85.
GameObject& Strip(World& world, const std::string& name, Transform& parent, bool top,
                  float height) {
    GameObject& object = world.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Place({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f},
                                               {0, top ? -height / 2 : height / 2}, {0, height});
    CreationThemeTint::Tint(object.AddComponent<Image>(), &CreationColors::bar);
    return object;
}

Slider& SizeSlider(World& world, Transform& parent) {
    GameObject& object = world.CreateObject("SliderSize", &parent);
    // Centered 230 below the top edge and 60 high, the track covers 200 to 260. That leaves it
    // clear of the buttons, which end at 135, and inside the bar of 330.
    object.AddComponent<RectTransform>().Place({0.5f, 1}, {0.5f, 1}, {0, -230}, {880, 60});
    CreationThemeTint::Tint(object.AddComponent<Image>(), &CreationColors::track);
    GameObject& fill = world.CreateObject("Fill", &object.transform());
    fill.AddComponent<RectTransform>().Stretch();
    Image& fillImage = fill.AddComponent<Image>();
    fillImage.color = CreationColors::For(Theme::Black).accent;
    // The fill and the handle ignore taps, so a drag that begins on either of them reaches the
    // slider's own image.
    fillImage.raycastTarget = false;
    GameObject& handle = world.CreateObject("Handle", &object.transform());
    handle.AddComponent<RectTransform>().sizeDelta = {56, 90};
    Image& handleImage = handle.AddComponent<Image>();
    CreationThemeTint::Tint(handleImage, &CreationColors::mark);
    handleImage.raycastTarget = false;
    Slider& slider = object.AddComponent<Slider>();
    slider.minValue = 0.02f;
    slider.maxValue = 0.5f;
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.handleRect = handle.GetComponent<RectTransform>();
    // The start value is set after the range and the two rects it depends on, and without an
    // event, so building the slider does not count as a size change.
    slider.SetValueWithoutNotify(OpenFileCanvas::kOpenedSize);
    return slider;
}

}  // namespace

OpenFileCanvas& EditorScreen::Build(World& world, Transform& canvas) {
    // Both helpers are created outside the canvas, so they do not belong to the editor's root and
    // are not affected by its group.
    world.CreateObject("SvgLinePivot").AddComponent<SvgLinePivot>();
    world.CreateObject("SvgDotImport").AddComponent<SvgDotImport>();

    GameObject& root = world.CreateObject("OpenFileCanvas", &canvas);
    root.AddComponent<RectTransform>().Stretch();
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    OpenFileCanvas& editor = root.AddComponent<OpenFileCanvas>();
    editor.canvas = &group;
    root.AddComponent<EditorBackdrop>();

    // Taps between the bars pick a color.
    GameObject& surface = world.CreateObject("TapPanel", &root.transform());
    // The insets 170 and 330 equal the heights of the bottom and top bars built below. Change them
    // together, or taps near a bar are lost or land beneath it.
    surface.AddComponent<RectTransform>().Stretch(0, 170, 0, 330);
    // Fully transparent, the image draws nothing but gives taps something to hit.
    surface.AddComponent<Image>().color = Color(0, 0, 0, 0);
    surface.AddComponent<EditorTapPanel>().editor = &editor;

    GameObject& top = Strip(world, "OpenFIleMenuUI", root.transform(), true, 330);
    Pressed(world, top.transform(), Localized(world, "ID_EDITOR_OPEN"), {0, 1}, {170, -80},
            {300, 110}, false, On(editor, &OpenFileCanvas::BtnOpenFilePush));
    // The label starts as the localized words followed by 0, and the editor keeps it to write
    // later counts.
    editor.sequinCount =
        &Label(world, top.transform(), Localized(world, "ID_EDITOR_SEQUIN_COUNT") + "0", 46,
               {0.5f, 1}, {0, -80}, {420, 110});
    CreationThemeTint::Tint(*editor.sequinCount, &CreationColors::text);
    Pressed(world, top.transform(), Localized(world, "ID_SAVE"), {1, 1}, {-170, -80}, {300, 110},
            true, [ref = Ref<OpenFileCanvas>(editor)] {
                if (OpenFileCanvas* e = ref.Get()) e->SaveFile();
            });
    Slider& slider = SizeSlider(world, top.transform());
    Ref<OpenFileCanvas> ref(editor);
    // The listener passes the new value on, so it cannot use On, which takes actions without an
    // argument.
    slider.onValueChanged.AddListener([ref](float value) {
        if (OpenFileCanvas* e = ref.Get()) e->SizeValueChange(value);
    });
    editor.sliderSize = &slider;

    GameObject& bottom = Strip(world, "ColorBar", root.transform(), false, 170);
    // A frame holds the swatch apart from the bar, white (no color) included.
    GameObject& frame = world.CreateObject("SwatchFrame", &bottom.transform());
    // The frame has the same center as the swatch and is 122 wide against 110, which leaves a rim
    // of 6 on each side. It is created first so that the swatch lies on top.
    frame.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-330, 0}, {122, 122});
    Image& frameImage = frame.AddComponent<Image>();
    CreationThemeTint::Tint(frameImage, &CreationColors::track);
    frameImage.raycastTarget = false;
    GameObject& swatch = world.CreateObject("ColorSelectBtn", &bottom.transform());
    swatch.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-330, 0}, {110, 110});
    // The swatch gets no theme tint because its color is the editor's to set. Tapping it calls
    // ResetColor.
    editor.colorSelectBtn = &swatch.AddComponent<Image>();
    swatch.AddComponent<Button>().onClick.AddListener(On(editor, &OpenFileCanvas::ResetColor));
    CreationThemeTint::Tint(
        Label(world, bottom.transform(), Localized(world, "ID_EDITOR_PICK_HINT"), 34, {0.5f, 0.5f},
              {-20, 0}, {440, 120}),
        &CreationColors::text);
    // The bottom row is laid out around the center: the frame ends at -269, the hint runs from
    // -240 to 200 and this button from 200 to 500. Widening one of them means moving its neighbor.
    Button& reset =
        Pressed(world, bottom.transform(), Localized(world, "ID_EDITOR_RESET"), {0.5f, 0.5f},
                {350, 0}, {300, 110}, false, On(editor, &OpenFileCanvas::ResetColorSize));
    editor.btnResetSlider = &reset;

    // The loading notice is added to the root after the bars and the tap surface, so it lies over
    // them. It is not hidden here; textLoading gives the editor the whole object, background and
    // label together.
    GameObject& loading = world.CreateObject("TextLoading", &root.transform());
    loading.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 120});
    CreationThemeTint::Tint(loading.AddComponent<Image>(), &CreationColors::popUp);
    CreationThemeTint::Tint(Label(world, loading.transform(), Localized(world, "ID_EDITOR_OPENING"),
                                  48, {0.5f, 0.5f}, {0, 0}, {700, 120}),
                            &CreationColors::text);
    editor.textLoading = &loading;
    return editor;
}

}  // namespace sparvo
