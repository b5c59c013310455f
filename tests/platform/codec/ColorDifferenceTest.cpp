/*
 * Checks a perceptual color distance, CIEDE2000, and the conversion from sRGB bytes to Lab that
 * feeds it. The formula is tested first on Lab values with known distances, then the conversion on
 * a few basic colors, and last both together on byte colors. A failure in the last test alone
 * would therefore point at how the two are joined.
 */
#include <gtest/gtest.h>

#include "platform/codec/ColorDifference.h"

namespace sparvo {
namespace {

using Lab = ColorDifference::Lab;

// The table fills this by position: the first color, the second color, then the expected distance,
// so the order of the fields matters.
struct PublishedPair {
    Lab first, second;
    double difference;
};

// The test data of Sharma, Wu and Dalal (2005), table 1, with their differences to 4 decimals:
// pairs 1 to 6 near the blue hues where the rotation term counts, 7 and 8 a neutral color
// against a chromatic one, 9 to 16 hue angles on both sides of 180 degrees apart (the mean hue
// and the hue difference each take their other branch), 17 to 24 large and unit differences,
// 25 to 34 measured pairs.
const PublishedPair kPublished[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(ColorDifference, GivesThePublishedDifferencesInEitherOrder) {
    // Counts from 1, so that a failure names the pair by the numbers used in the table's comment.
    int number = 0;
    for (const PublishedPair& pair : kPublished) {
        ++number;
        // The table is rounded to four decimals, so a correct result may differ by half of the
        // last one, 0.00005.
        EXPECT_NEAR(ColorDifference::Ciede2000(pair.first, pair.second), pair.difference, 5e-5)
            << "pair " << number;
        // A distance has to be the same both ways. Swapping the colors flips the sign of the hue
        // difference, which is where an implementation can go wrong.
        EXPECT_NEAR(ColorDifference::Ciede2000(pair.second, pair.first), pair.difference, 5e-5)
            << "pair " << number << " reversed";
    }
}

TEST(ColorDifference, ReadsSrgbThroughLinearLightUnderD65) {
    struct Case {
        Color32 color;
        Lab lab;
    };
    // Gray 128 shows that the transfer curve is undone: 128 / 255 is 0.502, which is about 0.216
    // in linear light and gives L = 116 * 0.6 - 16, close to 53.6. Without that step L would be
    // about 76. White and gray have a and b at 0 because sRGB and the conversion use the same
    // white point.
    const Case cases[] = {
        {{255, 255, 255, 255}, {100, 0, 0}},         {{0, 0, 0, 255}, {0, 0, 0}},
        {{128, 128, 128, 0}, {53.59, 0, 0}},  // alpha plays no part
        {{255, 0, 0, 255}, {53.24, 80.09, 67.20}},   {{0, 255, 0, 255}, {87.73, -86.18, 83.18}},
        {{0, 0, 255, 255}, {32.30, 79.19, -107.86}},
    };
    for (const Case& c : cases) {
        const Lab lab = ColorDifference::ToLab(c.color);
        // The expected values carry two decimals, so the tolerance is wider than for the
        // distances. A failure prints the packed color in hex.
        EXPECT_NEAR(lab.L, c.lab.L, 0.05) << std::hex << c.color.Packed();
        EXPECT_NEAR(lab.a, c.lab.a, 0.05) << std::hex << c.color.Packed();
        EXPECT_NEAR(lab.b, c.lab.b, 0.05) << std::hex << c.color.Packed();
    }
}

TEST(ColorDifference, TellsWhichColorsOfAPictureLookAlike) {
    // The first two differ by 3, 1 and 26 in red, green and blue, yet their distance is only about
    // 2. The raw byte difference would make them look further apart than the eye sees them.
    const Color32 foxEars{0xF4, 0x90, 0x0C, 255}, foxFace{0xF1, 0x8F, 0x26, 255};
    const Color32 foxInnerEars{0xA0, 0x04, 0x1E, 255};
    EXPECT_NEAR(ColorDifference::Ciede2000(foxEars, foxFace), 2.08, 0.005);
    // The dark red has to stay clearly apart from the orange, so a threshold between 2.08 and 20
    // separates similar colors from different ones.
    EXPECT_GT(ColorDifference::Ciede2000(foxEars, foxInnerEars), 20);
    // Equal colors have to give exactly 0, without a rounding remainder or a NaN from the square
    // roots.
    EXPECT_EQ(ColorDifference::Ciede2000(foxFace, foxFace), 0);
}

}  // namespace
}  // namespace sparvo
