#pragma once

#include "platform/engine/Color.h"
#include "presentation/Theme.h"

namespace sparvo {

// The painting screen's colors in one theme: its bars, their buttons and the texts over the board.
struct ScreenColors {
    Color board;        // behind the picture
    Color generalView;  // behind the whole picture seen at once
    Color bar;          // the top bar and the palette's backing
    Color barButton;    // a quiet round button on a bar
    Color barIcon;      // the icon on such a button
    Color track;        // the chest bar's track
    Color caption;      // a text over the board
    Color badge;        // a palette color's count badge
    Color badgeText;    // its count
    Color tool;         // a tool button
    Color toolIcon;     // its icon
    Color chargeBadge;  // a tool's charge badge
    Color chargeText;   // its sign

    static const ScreenColors& For(Theme theme);
};

}  // namespace sparvo
