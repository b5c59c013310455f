/*
 * Holds one constant palette per theme and hands out references to them, which stay valid for the
 * whole run. The designated initializers must keep the order in which ScreenColors declares its
 * fields.
 */
#include "presentation/ScreenColors.h"

namespace sparvo {

namespace {

const ScreenColors kBlack{
    .board = {0.09f, 0.1f, 0.14f, 1},
    .generalView = {0, 0, 0, 1},
    .bar = {0.1f, 0.11f, 0.16f, 0.92f},
    .barButton = {1, 1, 1, 0.16f},
    .barIcon = {1, 1, 1, 1},
    .track = {1, 1, 1, 0.18f},
    .caption = {1, 1, 1, 1},
    .badge = {1, 1, 1, 1},
    .badgeText = {0.16f, 0.17f, 0.22f, 1},
    .tool = {0.93f, 0.35f, 0.45f, 1},
    .toolIcon = {1, 1, 1, 1},
    .chargeBadge = {1, 0.78f, 0.25f, 1},
    .chargeText = {0.16f, 0.17f, 0.22f, 1},
};

// toolIcon, chargeBadge and chargeText equal those of kBlack, so a change meant for both themes
// has to be made in both palettes.
const ScreenColors kWhite{
    .board = {0.91f, 0.9f, 0.93f, 1},
    .generalView = {0.97f, 0.97f, 0.98f, 1},
    .bar = {1, 1, 1, 0.96f},
    .barButton = {0.16f, 0.16f, 0.24f, 0.1f},
    .barIcon = {0.2f, 0.2f, 0.27f, 1},
    .track = {0.16f, 0.16f, 0.24f, 0.14f},
    .caption = {0.16f, 0.16f, 0.22f, 1},
    .badge = {0.2f, 0.2f, 0.27f, 1},
    .badgeText = {1, 1, 1, 1},
    .tool = {0.85f, 0.25f, 0.37f, 1},
    .toolIcon = {1, 1, 1, 1},
    .chargeBadge = {1, 0.78f, 0.25f, 1},
    .chargeText = {0.16f, 0.17f, 0.22f, 1},
};

}  // namespace

const ScreenColors& ScreenColors::For(Theme theme) {
    // Every theme value other than White gets the black palette.
    return theme == Theme::White ? kWhite : kBlack;
}

}  // namespace sparvo
