/*
 * Drives the painting screen the way a player would, by feeding pointer events to the world's
 * Input and stepping frames so that the game reacts. Document builds a small picture, Open shows
 * it, and the tap, drag and stroke helpers then act on it at screen points computed from the live
 * objects. The helpers that find toggles or sequins therefore need an opened picture.
 */
#include "support/game/PaintingFixture.h"

#include "platform/codec/ColorText.h"
#include "platform/render/Camera.h"
#include "share/ShareCanvas.h"
#include "support/GameTexts.h"

namespace sparvo::testing {

void RecordedFeatures::ChangeColor(Color c, bool) {
    said.push_back("on " + ColorText::ToHexRGB(c));
}

void LoadEnglishTexts(World& world) {
    LoadGameTexts(world, "English");
}

std::string PaintingFixture::Hex(Color c) {
    return ColorText::ToHexRGB(c);
}

std::string PaintingFixture::Document(const std::vector<Color>& colors) {
    SequinDocument document;
    document.sequinSize = 0.14f;
    // Sequins stand in a row 0.3 apart starting at x = -1.5, so the sixth one (i = 5) lies at x =
    // 0.
    for (size_t i = 0; i < colors.size(); ++i)
        document.sequins.push_back({{static_cast<float>(i) * 0.3f - 1.5f, 0}, colors[i], 0});
    return document.Write(false);
}

void PaintingFixture::Open(const std::string& text, const std::string& picName) {
    screen->curItemData = ItemData{};
    screen->curItemData.picName = picName;
    MenuUI::Instance()->Hide();  // as the gallery does when it opens a picture
    screen->Show(text, picName);
    w.StepFor(2.5);
}

void PaintingFixture::TapAt(Vector2 screenPoint) {
    Input& input = w->Service<Input>();
    input.PointerDown(1, screenPoint);
    // A frame passes between press and release, so the game sees them as two separate states.
    w.Step();
    input.PointerUp(1, screenPoint);
    w.Step();
}

void PaintingFixture::ContinueFromShare() {
    auto shareInFront = [] {
        const ShareCanvas* share = ShareCanvas::Instance();
        return share && share->shown() && share->canvas->alpha == 1 && share->canvas->interactable;
    };
    // Waits at most 12 seconds of stepped time for the share canvas to be fully opaque and
    // interactable, and stops at the first frame where it is.
    for (double t = 0; t < 12 && !shareInFront(); t += 1.0 / 60) w.Step();
    ASSERT_TRUE(shareInFront());
    TapAt(ScreenCenterOf("ContinueButton"));
    w.StepFor(2);
}

void PaintingFixture::TapToggle(int number) {
    // Numbers start at 1 while the list starts at 0; a number out of range throws.
    ToggleSequinSelect* t = Toggles().at(static_cast<size_t>(number - 1));
    TapAt(t->gameObject().GetComponent<RectTransform>()->ScreenCenter());
}

void PaintingFixture::Drag(Vector2 from, Vector2 to, int moves) {
    Input& input = w->Service<Input>();
    input.PointerDown(1, from);
    w.Step();
    // The last step lands exactly on the end point: with 4 moves from x = 0 to x = 100 the pointer
    // visits 25, 50, 75 and 100.
    for (int i = 1; i <= moves; ++i) {
        input.PointerMove(1,
                          from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
        w.Step();
    }
    input.PointerUp(1, to);
    w.Step();
}

void PaintingFixture::PaintByStroke(int sequin) {
    const Color color = screen->sequins.at(static_cast<size_t>(sequin))->sequinColor;
    // The toggle is tapped only when another color, or none, is selected.
    if (!screen->curColor || !SameColor(*screen->curColor, color))
        TapToggle(screen->GetToggleSequinSelectWithColor(color)->index);
    Input& input = w->Service<Input>();
    const Vector2 at = ScreenOf(sequin);
    input.PointerDown(1, at);
    w.StepFor(0.1);  // held until a pinch gives up, so that the stroke begins
    // A shift of one pixel makes this a movement while staying close to the sequin's center.
    input.PointerMove(1, at + Vector2{1, 0});
    w.Step();
    input.PointerUp(1, at + Vector2{1, 0});
    w.Step();
}

Vector2 PaintingFixture::ScreenOf(int sequin) {
    const Sequin& s = *screen->sequins.at(static_cast<size_t>(sequin));
    const Vector3 p = Camera::Main(w.world())->WorldToScreenPoint(s.transform().position());
    return {p.x, p.y};
}

Vector2 PaintingFixture::ScreenCenterOf(const std::string& objectName) {
    return w.world().Find(objectName)->GetComponent<RectTransform>()->ScreenCenter();
}

}  // namespace sparvo::testing
