#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace sparvo {

// A UTF-8 text in its rectangle: size in canvas units, explicit line breaks ("\n"), wrapping at
// the rectangle's width, and one of nine alignments.
class Text : public Behaviour<Text, Graphic> {
public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    std::string text;
    int fontSize = 40;
    Anchor alignment = Anchor::MiddleCenter;
    bool wrap = true;

    Text() { raycastTarget = false; }
    void Paint(UIPainter& painter, const UiPlacement& at, float groupAlpha) override;
    // The size the text takes at the current screen, in canvas units.
    Vector2 PreferredSize() const;
};

}  // namespace sparvo
