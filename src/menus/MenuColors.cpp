/*
 * Holds one complete palette for each theme and hands out the one asked for. Callers pick a color
 * by its role, so the same role read from both palettes gives the pair that a theme switch moves
 * between.
 */
#include "menus/MenuColors.h"

namespace sparvo {

namespace {

// The initializers must follow the order in which the struct declares its fields. A new role needs
// a value in both palettes, as one left out would quietly take Color's default.
const MenuColors kBlack{
    .background = {0.09f, 0.1f, 0.14f, 1},
    .header = {0.11f, 0.12f, 0.17f, 1},
    .tabBar = {0.13f, 0.14f, 0.19f, 1},
    .card = {0.18f, 0.19f, 0.25f, 1},
    .cardShadow = {0, 0, 0, 0.55f},
    .text = {0.95f, 0.95f, 0.97f, 1},
    .textNormal = {0.6f, 0.62f, 0.7f, 1},
    .textHeigth = {1, 0.47f, 0.57f, 1},
    .popUp = {0.16f, 0.17f, 0.23f, 1},
    .dim = {0, 0, 0, 0.62f},
    .accent = {0.8f, 0.2f, 0.33f, 1},
    .quiet = {0.27f, 0.3f, 0.4f, 1},
    .buttonText = {1, 1, 1, 1},
    .progressBack = {0, 0, 0, 0.45f},
    .progressFill = {1, 0.62f, 0.3f, 1},
    .badgeNew = {0.1f, 0.5f, 0.3f, 1},
    .badgeReward = {0.98f, 0.73f, 0.2f, 1},
    .badgeDone = {0.3f, 0.7f, 1, 1},
    .loading = {0.4f, 0.42f, 0.5f, 1},
};

const MenuColors kWhite{
    .background = {0.95f, 0.94f, 0.96f, 1},
    .header = {1, 1, 1, 1},
    .tabBar = {1, 1, 1, 1},
    .card = {1, 1, 1, 1},
    .cardShadow = {0.2f, 0.18f, 0.3f, 0.22f},
    .text = {0.16f, 0.16f, 0.22f, 1},
    .textNormal = {0.38f, 0.39f, 0.46f, 1},
    .textHeigth = {0.78f, 0.16f, 0.3f, 1},
    .popUp = {1, 1, 1, 1},
    .dim = {0.05f, 0.05f, 0.1f, 0.45f},
    .accent = {0.8f, 0.2f, 0.33f, 1},
    .quiet = {0.42f, 0.44f, 0.52f, 1},
    .buttonText = {1, 1, 1, 1},
    .progressBack = {0.2f, 0.2f, 0.3f, 0.25f},
    .progressFill = {1, 0.55f, 0.2f, 1},
    .badgeNew = {0.1f, 0.5f, 0.3f, 1},
    .badgeReward = {0.96f, 0.66f, 0.1f, 1},
    .badgeDone = {0.2f, 0.6f, 0.95f, 1},
    .loading = {0.78f, 0.78f, 0.84f, 1},
};

}  // namespace

// Anything but White gets the black palette. The reference points to a constant that lives as long
// as the program, so callers may hold on to it.
const MenuColors& MenuColors::For(Theme theme) {
    return theme == Theme::White ? kWhite : kBlack;
}

}  // namespace sparvo
