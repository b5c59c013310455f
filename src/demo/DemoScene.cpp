/*
 * Builds a sample scene of colored dots and lets the user move over it, pick out a color and
 * reshuffle. BuildDemoScene makes the camera and the board, fills in palette and dots, and then
 * has BuildCanvas add controls that call Select and Shuffle on the board. Both of these change
 * plain data and leave it to Paint to carry it over to the sprites. Gestures move only the camera.
 * The palette must be filled before the dots and the canvas, since both are made from it.
 */
#include "demo/DemoScene.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/input/GestureDispatcher.h"
#include "platform/render/Camera.h"
#include "platform/render/Disc.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace sparvo {

namespace {

constexpr float kSpacing = 0.22f;

// The second argument of Whole is pixels per world unit: 64 pixels over a diameter of 0.2 makes
// 320, so the disc comes out 0.2 wide.
SpritePtr RoundSprite(float worldDiameter) {
    constexpr int kSize = 64;
    return Sprite::Whole(Texture::FromImage(MakeDisc(kSize, 0.25f), "sequin"),
                         kSize / worldDiameter);
}

std::vector<Color> Palette() {
    return {{0.93f, 0.26f, 0.31f}, {0.98f, 0.55f, 0.2f}, {0.99f, 0.8f, 0.2f},
            {0.55f, 0.8f, 0.3f},   {0.2f, 0.66f, 0.45f}, {0.2f, 0.7f, 0.8f},
            {0.25f, 0.45f, 0.85f}, {0.45f, 0.3f, 0.75f}, {0.8f, 0.35f, 0.7f},
            {0.95f, 0.6f, 0.7f},   {0.55f, 0.4f, 0.3f},  {0.9f, 0.9f, 0.92f}};
}

GameObject& UiObject(World& world, const std::string& name, Transform& parent) {
    GameObject& object = world.CreateObject(name, &parent);
    object.AddComponent<RectTransform>();
    return object;
}

void BuildCanvas(World& world, DemoBoard& board) {
    GameObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();

    GameObject& title = UiObject(world, "Title", canvasObject.transform());
    title.GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0, -40}, {-80, 160}, {0.5f, 1});
    Text& text = title.AddComponent<Text>();
    text.text = "Sparvo Sequins 亮片拼图\n选一个颜色 · pick a color";
    text.fontSize = 56;
    text.color = Color::White();

    GameObject& bar = UiObject(world, "Palette", canvasObject.transform());
    bar.GetComponent<RectTransform>()->Place({0, 0}, {1, 0}, {0, 0}, {0, 260}, {0.5f, 0});
    bar.AddComponent<Image>().color = Color(0.1f, 0.12f, 0.16f, 0.85f);
    auto& scroll = bar.AddComponent<ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    bar.AddComponent<RectMask2D>();
    GameObject& content = UiObject(world, "Content", bar.transform());
    const float swatch = 150, gap = 30;
    // The width leaves a gap before, between and after the swatches. For 12 colors it is 30 + 12 *
    // 180 = 2190; the last swatch starts at 30 + 11 * 180 = 2010, ends at 2160 and has 30 left.
    content.GetComponent<RectTransform>()->Place(
        {0, 0}, {0, 1}, {0, 0},
        {gap + static_cast<float>(board.palette.size()) * (swatch + gap), 0}, {0, 0.5f});
    scroll.content = content.GetComponent<RectTransform>();
    auto& group = content.AddComponent<ToggleGroup>();
    // Lets the active toggle be switched off again, which is how the board gets back to showing
    // all colors.
    group.allowSwitchOff = true;
    for (size_t i = 0; i < board.palette.size(); ++i) {
        GameObject& item = UiObject(world, "Color " + std::to_string(i), content.transform());
        item.GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0.5f},
                                                  {gap + static_cast<float>(i) * (swatch + gap), 0},
                                                  {swatch, swatch}, {0, 0.5f});
        Image& face = item.AddComponent<Image>();
        face.color = board.palette[i];
        GameObject& ring = UiObject(world, "Selected", item.transform());
        ring.GetComponent<RectTransform>()->Stretch(-10, -10, -10, -10);
        Image& ringImage = ring.AddComponent<Image>();
        // The ring reaches 10 units beyond the swatch on each side and must not take the taps
        // meant for the toggle.
        ringImage.raycastTarget = false;
        ringImage.color = Color(1, 1, 1, 0);
        Toggle& toggle = item.AddComponent<Toggle>();
        toggle.targetGraphic = &face;
        toggle.normalColor = board.palette[i];
        toggle.pressedColor = board.palette[i] * 0.8f;
        toggle.graphic = &ringImage;
        toggle.SetGroup(&group);
        const int index = static_cast<int>(i);
        Ref<DemoBoard> boardRef(board);
        toggle.onValueChanged.AddListener([boardRef, index](bool on) {
            // An "off" clears the selection only if it still belongs to this toggle. Going from
            // color 2 to 5, the two events may come in either order: "on" first sets 5 and the
            // "off" of 2 leaves it alone; "off" first gives -1 and then 5.
            if (DemoBoard* b = boardRef.Get())
                b->Select(on ? index : (b->selected == index ? -1 : b->selected));
        });
        ring.transform().SetAsFirstSibling();
    }

    GameObject& buttonObject = UiObject(world, "Shuffle", canvasObject.transform());
    // At 300 the button's lower edge stays 40 above the palette bar, which is 260 high.
    buttonObject.GetComponent<RectTransform>()->Place({1, 0}, {1, 0}, {-40, 300}, {320, 120},
                                                      {1, 0});
    Image& buttonFace = buttonObject.AddComponent<Image>();
    buttonFace.color = Color(0.98f, 0.55f, 0.2f);
    Button& button = buttonObject.AddComponent<Button>();
    button.targetGraphic = &buttonFace;
    button.normalColor = buttonFace.color;
    button.pressedColor = buttonFace.color * 0.8f;
    // The listener holds a Ref and not a plain pointer, so a click after the board is gone does
    // nothing.
    Ref<DemoBoard> boardRef(board);
    button.onClick.AddListener([boardRef] {
        if (DemoBoard* b = boardRef.Get()) b->Shuffle();
    });
    GameObject& label = UiObject(world, "Label", buttonObject.transform());
    label.GetComponent<RectTransform>()->Stretch();
    Text& labelText = label.AddComponent<Text>();
    labelText.text = "打乱 Shuffle";
    labelText.fontSize = 44;
}

}  // namespace

void DemoBoard::Start() {
    GestureDispatcher& gestures = world().Service<GestureDispatcher>();
    pan_.callback = [this](GestureRecognizer& g) { OnPan(g); };
    press_.callback = [this](GestureRecognizer& g) { OnPress(g); };
    pinch_.callback = [this](GestureRecognizer& g) { OnPinch(g); };
    // The press holds back until the pinch has given up, so that a second finger can still turn
    // the touch into a zoom.
    press_.RequireGestureRecognizerToFail(pinch_);
    press_.AllowSimultaneousExecutionWithAllGestures();
    pan_.AllowSimultaneousExecution(pinch_);
    gestures.Add(pan_);
    gestures.Add(press_);
    gestures.Add(pinch_);
}

// The recognizers are members and their callbacks hold a plain this, so they have to leave the
// dispatcher before the board goes. FindService is used because the dispatcher may itself be gone
// by then.
void DemoBoard::OnDestroy() {
    if (GestureDispatcher* gestures = world().FindService<GestureDispatcher>()) {
        gestures->Remove(pan_);
        gestures->Remove(press_);
        gestures->Remove(pinch_);
    }
}

void DemoBoard::PanByPixels(float dx, float dy) {
    if (!camera) return;
    Transform& t = camera->transform();
    const float distance = -t.localPosition().z;
    // The height visible at the board's plane, z = 0, divided by the pixels showing it. From 26
    // away with a 60 degree field of view and 1000 pixels, that is about 30 / 1000 = 0.03 units
    // per pixel.
    const float unitsPerPixel = 2 * distance *
                                std::tan(camera->fieldOfView * 0.5f * Mathf::kDeg2Rad) /
                                static_cast<float>(camera->pixelHeight());
    // Subtracted, because the camera has to move against the drag for the board to follow the
    // finger.
    Vector3 p = t.localPosition() - Vector3{dx * unitsPerPixel, dy * unitsPerPixel, 0};
    p.x = std::clamp(p.x, -9.0f, 9.0f);
    p.y = std::clamp(p.y, -9.0f, 9.0f);
    t.SetLocalPosition(p);
}

void DemoBoard::OnPress(GestureRecognizer& g) {
    if (g.state() == GestureState::Executing) PanByPixels(g.DeltaX(), g.DeltaY());
}

void DemoBoard::OnPan(GestureRecognizer& g) {
    if (g.state() == GestureState::Executing) PanByPixels(g.DeltaX(), g.DeltaY());
}

void DemoBoard::OnPinch(GestureRecognizer& g) {
    if (!camera || g.state() != GestureState::Executing) return;
    const float scale = static_cast<PinchGestureRecognizer&>(g).ScaleMultiplier();
    Transform& t = camera->transform();
    Vector3 p = t.localPosition();
    // Spreading the fingers brings the camera closer: a scale of 1.25 takes z from -26 to -20.8.
    // The lower limit of 0.01 avoids a division by zero, and the clamp keeps z negative, which
    // PanByPixels needs for a positive distance.
    p.z = std::clamp(p.z / std::max(scale, 0.01f), -30.0f, -2.0f);
    t.SetLocalPosition(p);
}

// A negative index means no selection. Paint only compares the value and does not index with it,
// so one beyond the palette would just dim every dot.
void DemoBoard::Select(int color) {
    selected = color;
    Paint();
}

// The selection stays as it is, so a different set of dots may stand out afterwards. Paint indexes
// the palette with these values, so each must be below its size.
void DemoBoard::Shuffle() {
    for (int& c : colorOf) c = Random::Range(0, static_cast<int>(palette.size()));
    Paint();
}

// Needs colorOf to have an entry for each dot, as the two are read by the same index. With no
// selection all dots are opaque and of normal size.
void DemoBoard::Paint() {
    for (size_t i = 0; i < dots.size(); ++i) {
        const int c = colorOf[i];
        const bool chosen = selected < 0 || c == selected;
        dots[i]->color = palette[static_cast<size_t>(c)].WithAlpha(chosen ? 1.0f : 0.25f);
        const float s = selected >= 0 && chosen ? 1.25f : 1.0f;
        dots[i]->transform().SetLocalScale({s, s, s});
        // A chosen dot grows from 0.2 to 0.25 wide, more than the 0.22 between neighbors, so it is
        // sorted above the ones it overlaps.
        dots[i]->sortingOrder = selected >= 0 && chosen ? 1 : 0;
    }
}

DemoBoard& BuildDemoScene(World& world, int dotCount) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -26});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.isMain = true;
    camera.backgroundColor = Color(0.08f, 0.09f, 0.12f);

    GameObject& boardObject = world.CreateObject("Board");
    DemoBoard& board = boardObject.AddComponent<DemoBoard>();
    board.camera = &camera;
    board.palette = Palette();
    const SpritePtr sprite = RoundSprite(0.2f);
    // The factor makes the grid have more columns than rows: 5000 dots give sqrt(5750), about
    // 75.8, so 76 columns and 66 rows, the last one partly filled.
    const int columns =
        static_cast<int>(std::ceil(std::sqrt(static_cast<float>(dotCount) * 1.15f)));
    for (int i = 0; i < dotCount; ++i) {
        const int row = i / columns, col = i % columns;
        // A staggered grid, like the sequins of a picture.
        const float x =
            (static_cast<float>(col) - static_cast<float>(columns) / 2.0f + (row % 2 ? 0.5f : 0)) * kSpacing;
        // Rows are 0.22 * 0.87, about 0.19, apart. Together with the half-step shift of odd rows,
        // this leaves diagonal neighbors about 0.22 apart too, so dots of normal size do not
        // overlap.
        const float y = (static_cast<float>(row) - static_cast<float>(dotCount / columns) / 2) *
                        kSpacing * 0.87f;
        GameObject& dot = world.CreateObject("Sequin", &boardObject.transform());
        dot.transform().SetLocalPosition({x, y, 0});
        SpriteRenderer& renderer = dot.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        board.dots.push_back(&renderer);
        // Rings of color from the centre, so that the board looks like a picture.
        const float ring = std::sqrt(x * x + y * y) / 1.1f + std::atan2(y, x) * 0.4f;
        // The angle term bends the rings into a spiral: a dot at (2.5, 0) gets 2.27 and color 2,
        // one at (-2.5, 0) gets 3.53 and color 3. The sum can be negative near the centre, and
        // without fabs the remainder could be a negative index.
        board.colorOf.push_back(static_cast<int>(std::fabs(ring)) %
                                static_cast<int>(board.palette.size()));
    }
    // The dots get their colors only here, so this must come after the loop has filled both lists.
    board.Paint();
    BuildCanvas(world, board);
    return board;
}

}  // namespace sparvo
