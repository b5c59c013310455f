#pragma once

#include "platform/engine/Color.h"
#include "presentation/Theme.h"

namespace sparvo {

// The menu's colors in one theme. Each element of the menu takes one of these roles, so that a
// theme change recolors it.
struct MenuColors {
    Color background;    // behind the pages
    Color header;        // the title bar
    Color tabBar;        // the tab bar at the bottom
    Color card;          // a thumbnail card
    Color cardShadow;    // the soft shadow under a card
    Color text;          // titles and body text
    Color textNormal;    // a tab label and icon not chosen
    Color textHeigth;    // the chosen tab's label and icon
    Color popUp;         // a pop-up's box
    Color dim;           // the veil behind a pop-up
    Color accent;        // the main buttons
    Color quiet;         // the other buttons
    Color buttonText;    // text on a button
    Color progressBack;  // the progress bar's track
    Color progressFill;  // the progress bar's fill
    Color badgeNew;      // the "new" badge
    Color badgeReward;   // the reward lock badge
    Color badgeDone;     // the completion mark
    Color loading;       // the loading picture's dots

    static const MenuColors& For(Theme theme);
};

}  // namespace sparvo
