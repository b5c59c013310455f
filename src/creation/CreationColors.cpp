/*
 * Keeps one fixed palette for the dark look and one for the light look, and lets For choose
 * between them by reference.
 */
#include "creation/CreationColors.h"

namespace sparvo {

namespace {

const CreationColors kBlack{
    .board = {0.09f, 0.1f, 0.14f, 1},
    .bar = {0.13f, 0.15f, 0.2f, 0.94f},
    .text = {0.95f, 0.95f, 0.97f, 1},
    .quiet = {0.27f, 0.32f, 0.42f, 1},
    .quietText = {1, 1, 1, 1},
    .accent = {0.8f, 0.2f, 0.33f, 1},
    .accentText = {1, 1, 1, 1},
    .popUp = {0.16f, 0.18f, 0.24f, 1},
    .dim = {0, 0, 0, 0.6f},
    .shareBack = {0.09f, 0.1f, 0.14f, 1},
    .track = {0.3f, 0.34f, 0.42f, 1},
    .mark = {1, 1, 1, 1},
};

const CreationColors kWhite{
    .board = {0.91f, 0.9f, 0.93f, 1},
    .bar = {1, 1, 1, 0.96f},
    .text = {0.16f, 0.16f, 0.22f, 1},
    .quiet = {0.89f, 0.89f, 0.93f, 1},
    .quietText = {0.16f, 0.16f, 0.22f, 1},
    .accent = {0.8f, 0.2f, 0.33f, 1},
    .accentText = {1, 1, 1, 1},
    .popUp = {1, 1, 1, 1},
    .dim = {0.05f, 0.05f, 0.1f, 0.45f},
    .shareBack = {0.95f, 0.94f, 0.96f, 1},
    .track = {0.82f, 0.82f, 0.87f, 1},
    .mark = {0.2f, 0.2f, 0.27f, 1},
};

}  // namespace

const CreationColors& CreationColors::For(Theme theme) {
    // Any theme other than White gets the dark palette. Both are static, so the reference can be
    // kept.
    return theme == Theme::White ? kWhite : kBlack;
}

}  // namespace sparvo
