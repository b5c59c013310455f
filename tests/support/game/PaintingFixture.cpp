#include "support/game/PaintingFixture.h"

#include "platform/codec/ColorText.h"

namespace sparvo::testing {

void RecordedFeatures::ChangeColor(Color c, bool) {
    said.push_back("on " + ColorText::ToHexRGB(c));
}

std::string PaintingFixture::Hex(Color c) {
    return ColorText::ToHexRGB(c);
}

std::string PaintingFixture::Document(const std::vector<Color>& colors) {
    SequinDocument document;
    document.sequinSize = 0.14f;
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
    w.Step();
    input.PointerUp(1, screenPoint);
    w.Step();
}

void PaintingFixture::TapToggle(int number) {
    ToggleSequinSelect* t = Toggles().at(static_cast<size_t>(number - 1));
    TapAt(t->gameObject().GetComponent<RectTransform>()->ScreenCenter());
}

}  // namespace sparvo::testing
