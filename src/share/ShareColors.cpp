/*
 * Keeps two constant palettes, filled by position in the order of the fields; For returns kWhite
 * for Theme::White and kBlack for anything else.
 */
#include "share/ShareColors.h"

namespace sparvo {

namespace {

const ShareColors kBlack{
    {0.09f, 0.1f, 0.14f, 1},     {0.07f, 0.08f, 0.11f, 0.82f},
    {0.2f, 0.24f, 0.33f, 0.92f}, {1, 1, 1, 1},
    {0.8f, 0.2f, 0.33f, 1},      {1, 1, 1, 1},
};

const ShareColors kWhite{
    {0.95f, 0.94f, 0.92f, 1}, {1, 1, 1, 0.9f},        {0.88f, 0.87f, 0.9f, 1},
    {0.16f, 0.17f, 0.22f, 1}, {0.8f, 0.2f, 0.33f, 1}, {1, 1, 1, 1},
};

}  // namespace

const ShareColors& ShareColors::For(Theme theme) {
    return theme == Theme::White ? kWhite : kBlack;
}

}  // namespace sparvo
