#pragma once

#include "platform/engine/Vector2.h"

namespace sparvo {

class PaintingRewards;
class RectTransform;
class SavingFailedNotice;
class Slider;

// The treasure chest's count: one more for every sequin painted, kept as "CurrentSequinCount"
// and flushed at once, shown by the chest's slider and by a marker that runs along its row.
// It works on the screen's count and marker start.
class ChestCount {
public:
    struct Scene {
        Slider* slider = nullptr;
        RectTransform* marker = nullptr;
        RectTransform* markerRow = nullptr;  // the marker's start is its left end
        int capacity = 0;                    // the count at which the marker is at the row's end
    };

    ChestCount(int& count, Vector2& markerStart, const Scene& scene);

    // Takes up the stored count and shows it.
    void Restore();
    // One more sequin: shown, told to the rewards, stored and flushed. A failed flush is told to
    // the player.
    void Advance(PaintingRewards& rewards, SavingFailedNotice& notice);
    // An opened chest: the count back to 0, shown, stored and flushed.
    void Reset();

private:
    void ShowOnSlider();
    void PlaceMarker();

    int& count_;
    Vector2& markerStart_;
    Scene scene_;
};

}  // namespace sparvo
