/*
 * Checks by contrast ratio that the painting screen's texts and icons stand out in both themes,
 * laying each translucent back over the board first, since the ratio has to be taken against the
 * color really seen.
 */
#include <gtest/gtest.h>

#include "platform/render/Contrast.h"
#include "presentation/ScreenColors.h"

namespace sparvo {
namespace {

// `top` laid over `under` by its alpha.
Color Over(Color top, Color under) {
    // The result is opaque: white with an alpha of 0.25 over black gives 0.25 in each channel.
    const float a = top.a;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a),
            top.b * a + under.b * (1 - a), 1};
}

TEST(ScreenColors, EveryTextOfThePaintingScreenReadsAtLeastFourAndAHalfToOneInBothThemes) {
    using Role = Color ScreenColors::*;
    struct Pair {
        const char* what;
        Role text, back;
    };
    const Pair pairs[] = {
        {"a caption over the board", &ScreenColors::caption, &ScreenColors::board},
        {"a color's count", &ScreenColors::badgeText, &ScreenColors::badge},
        {"a tool's charge", &ScreenColors::chargeText, &ScreenColors::chargeBadge},
    };
    for (Theme theme : {Theme::Black, Theme::White}) {
        const ScreenColors& colors = ScreenColors::For(theme);
        for (const Pair& pair : pairs) {
            // For the caption the back is the board itself, which laid over itself keeps its color
            // at any alpha.
            const Color back = Over(colors.*pair.back, colors.board);
            EXPECT_GE(ContrastRatio(colors.*pair.text, back), 4.5f)
                << pair.what << (theme == Theme::White ? " (white)" : " (black)");
        }
        // The bar's icons are not texts: 3 : 1 is enough for them.
        const Color bar = Over(colors.bar, colors.board);
        // Three layers from below: the board, the bar, then the button under the icon.
        EXPECT_GE(ContrastRatio(colors.barIcon, Over(colors.barButton, bar)), 3.0f);
    }
    EXPECT_GT(RelativeLuminance(ScreenColors::For(Theme::White).board), 0.7f)
        << "the white theme is light";
    EXPECT_LT(RelativeLuminance(ScreenColors::For(Theme::Black).board), 0.05f);
}

}  // namespace
}  // namespace sparvo
