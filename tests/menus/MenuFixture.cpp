/*
 * Builds the menu for the menu tests and plays the player's part. A test takes a catalog folder,
 * written here or shipped, and passes it to Build, which sets the canvas, menu and gallery
 * pointers the later helpers need. Touches and keys go through the world's input service with
 * frames stepped between them, so a tap lands on whatever lies at that point of the screen. The
 * painting screen is replaced by a record of what it was asked to open, so coming back from it is
 * acted out here.
 */
#include "MenuFixture.h"

#include <algorithm>
#include <fstream>

#include "catalog/screens/PromptUI.h"
#include "menus/GalleryBuilder.h"
#include "menus/Item.h"
#include "menus/WorkItem.h"
#include "platform/render/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ListView.h"
#include "platform/ui/SceneUi.h"
#include "platform/ui/ScrollRect.h"
#include "support/GameTexts.h"

namespace sparvo::testing {

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is closed and complete when this statement ends.
    std::ofstream(file, std::ios::binary) << text;
}

// Collects the active children that carry the given component from the rows now shown. The banner
// has no such component and drops out, and a null list gives no cells.
template <typename Cell>
std::vector<GameObject*> CellsOf(const ListView* list) {
    std::vector<GameObject*> cells;
    if (!list) return cells;
    for (const auto& [index, row] : list->shownItems()) {
        for (int i = 0; i < row->transform().childCount(); ++i) {
            GameObject& child = row->transform().GetChild(i)->gameObject();
            if (child.activeSelf() && child.GetComponent<Cell>()) cells.push_back(&child);
        }
    }
    return cells;
}

}  // namespace

void MenuFixture::SetUp() {
    PlayerPrefs::Use(&prefs);
    w->Provide<MenuPainting>(painting);
}

// The preferences are held by pointer, so it is cleared before the fixture's own store goes away.
void MenuFixture::TearDown() {
    PlayerPrefs::Use(nullptr);
}

std::filesystem::path MenuFixture::ShippedAssets() {
    return SPARVO_ASSETS_DIR;
}

// Writes data.txt with the entries numbered from 1, and SVG/<name>.txt for those that have a
// document. Names go into the JSON as they are, so they must hold no quotes or backslashes. An
// empty list gives {"Item":[]}.
std::filesystem::path MenuFixture::Catalog(const std::vector<Template>& templates) {
    std::string list = "{\"Item\":[";
    for (size_t i = 0; i < templates.size(); ++i) {
        const Template& t = templates[i];
        list += (i ? "," : "") + std::string("{\"picName\":\"") + t.picName +
                "\",\"templateType\":" + std::to_string(t.templateType) +
                ",\"index\":" + std::to_string(i + 1) + ",\"thumbnailpath\":\"Gary/" + t.picName +
                "\",\"activeTime\":\"\",\"templateVideo\":\"\"}";
        if (t.hasDocument)
            Write(shipped.path() / "SVG" / (t.picName + ".txt"), "doc of " + t.picName);
    }
    Write(shipped.path() / "data.txt", list + "]}");
    return shipped.path();
}

void MenuFixture::Build(const std::filesystem::path& resources, int width, int height) {
    // The size is set before the menu is built, since the number of cells in a row follows from
    // it.
    Display& display = w->Service<Display>();
    display.width = width;
    display.height = height;
    // The game's texts in Chinese.
    LoadGameTexts(w.world(), "Chinese");
    canvas = &scene_ui::CanvasObject(w.world(), "Canvas");
    menu = &GalleryBuilder::BuildGallery(w.world(), canvas->transform(),
                                         {.dataFolder = data.path(), .resourcesFolder = resources});
    gallery = GalleryCanvas::Instance();
    // The prompt box, over the menu.
    GameObject& prompt = scene_ui::Panel(w.world(), "PromptUI", canvas->transform(), {});
    PromptUI& box = prompt.AddComponent<PromptUI>();
    box.ptompt_Text =
        &scene_ui::Label(w.world(), prompt.transform(), "", 40, {0.5f, 0.5f}, {}, {800, 200});
    box.Hide();
    w.StepFor(1.1);  // the works grid is built, and the cells take taps
}

GameObject& MenuFixture::Object(const std::string& path) {
    GameObject* object = w->Find(path);
    if (!object) ADD_FAILURE() << "no object " << path;
    return *object;
}

void MenuFixture::TapAt(Vector2 screen) {
    Input& input = w->Service<Input>();
    input.PointerDown(1, screen);
    // The frame between press and release lets the menu see the finger down before it lifts.
    w.Step();
    input.PointerUp(1, screen);
    w.Step();
}

void MenuFixture::Tap(const GameObject& object) {
    TapAt(object.GetComponent<RectTransform>()->ScreenCenter());
}

void MenuFixture::PressBack() {
    Input& input = w->Service<Input>();
    input.KeyDown(Key::Back);
    w.Step();
    input.KeyUp(Key::Back);
    w.Step();
}

void MenuFixture::DragUp(const GameObject& viewport, float by) {
    Input& input = w->Service<Input>();
    const Vector2 from = viewport.GetComponent<RectTransform>()->ScreenCenter();
    input.PointerDown(1, from);
    w.Step();
    // Ten moves, one a frame, make a drag and not a jump: for 500 the finger rises 50 each time.
    for (int i = 1; i <= 10; ++i) {
        input.PointerMove(1, from + Vector2{0, by * static_cast<float>(i) / 10});
        w.Step();
    }
    input.PointerUp(1, from + Vector2{0, by});
    w.StepFor(1);  // glides on, and is caught
    // Stopping the glide keeps the position still for a test that compares it later.
    viewport.GetComponent<ScrollRect>()->StopMovement();
    w.Step();
}

std::vector<GameObject*> MenuFixture::GalleryCells() {
    return CellsOf<Item>(w->Find("Canvas/MenuUI/Gallery/Viewport")->GetComponent<ListView>());
}

std::vector<GameObject*> MenuFixture::WorkCells() {
    return CellsOf<WorkItem>(w->Find("Canvas/MenuUI/Works/Viewport")->GetComponent<ListView>());
}

GameObject& MenuFixture::CardOf(GameObject& cell) const {
    return cell.transform().Find("Card")->gameObject();
}

void MenuFixture::BackFromPainting() {
    menu->Show();
    // Fading the cover out is the painting screen's part, and there is none here. Left up, the
    // cover would stay over the menu.
    if (CanvasGroup* cover = gallery->Translation()) {
        cover->alpha = 0;
        cover->gameObject().SetActive(false);
    }
    w.StepFor(0.6);
}

bool MenuFixture::MenuInFront() const {
    return menu->MCanvasGroup()->alpha == 1;
}

// Writes the records of a started picture under keys made from its name, as "ItemroseCompletion"
// for rose. Only the preferences change, so a menu already built needs RefreshItems before its
// cells show it.
void MenuFixture::Started(const std::string& picName, float completion, bool complete) {
    PlayerPrefs::SetInt("ItemHasColoring" + picName, 1);
    PlayerPrefs::SetFloat("Item" + picName + "Completion", completion);
    PlayerPrefs::SetString(picName, "0,1");
    if (complete) PlayerPrefs::SetInt("TemplateComplete" + picName, 1);
}

}  // namespace sparvo::testing
