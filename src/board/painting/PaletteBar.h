#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "board/Sequin.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace sparvo {

class GameObject;
class ParticleSystem;
class RectTransform;
class ToggleGroup;
class ToggleSequinSelect;
class World;

// The painting screen's palette: one toggle per color of the picture, in a row that scrolls
// inside its view. It works on the screen's scene objects, which it does not own.
class PaletteBar {
public:
    // A color and the count of its sequins left to paint.
    using ColorCounts = std::vector<std::pair<Color, int>>;
    // The room before the first toggle and after the last, in canvas units.
    static constexpr float kMargin = 40;

    PaletteBar(World& world, ToggleGroup* content, const GameObject* toggleTemplate,
               RectTransform* view);

    // The colors of a board in order of first appearance, with their unpainted sequins.
    static ColorCounts CountColors(const std::vector<Ref<Sequin>>& sequins);
    // Replaces the toggles by copies of the template, one per color, numbered from 1.
    void Show(const ColorCounts& colors) const;
    std::vector<ToggleSequinSelect*> Toggles() const;
    ToggleSequinSelect* Find(Color color) const;
    ToggleSequinSelect* FirstUnfinished() const;
    // Where a toggle is on the board plane, as the main camera sees it.
    Vector3 BoardPointOf(const ToggleSequinSelect& toggle) const;

    // Pops the toggles in one after another.
    static Routine PopIn(std::vector<Ref<ToggleSequinSelect>> toggles);
    // Scrolls the row until the toggle is in view, keeping the hand over the toggle.
    void ScrollIntoView(ToggleSequinSelect& toggle, GameObject& hand) const;
    // Turns the first unfinished toggle on, scrolled into view; null when every color is done.
    ToggleSequinSelect* ChooseNext(GameObject* hand) const;

    // The selection seen on the board and the palette: the tap burst over the toggle, the
    // selected color's sequins showing the toggle's number and the others showing none.
    void BurstOver(const ToggleSequinSelect& toggle, ParticleSystem& burst) const;
    static void NumberSequinsOf(Color color, int number, const std::vector<Ref<Sequin>>& sequins);
    // Shakes the painted sequins of a color that was unselected; true when one shook.
    static bool ShakePainted(Color color, const std::vector<int>& paintingOrder,
                             const std::vector<Ref<Sequin>>& sequins);

private:
    void RemoveToggles() const;
    // From one toggle's start to the next: the usual gap when the row fits the view, else a
    // spacing that leaves the last toggle in view cut in its middle, a sign that the row scrolls.
    float Pitch(float toggleWidth, size_t count) const;
    void LayOutRow(float width, float height) const;
    bool MiddleInView(const RectTransform& toggle, const RectTransform& row) const;
    // The row's start when the whole toggle fits in the view from there; else, for a toggle off
    // the left edge, the position that brings its start near the view's left edge, and for one
    // off the right edge, the position that brings its middle near the view's right edge.
    float RowPositionShowing(const RectTransform& toggle, const RectTransform& row) const;

    World& world_;
    ToggleGroup* content_;
    const GameObject* toggleTemplate_;
    RectTransform* view_;
};

}  // namespace sparvo
