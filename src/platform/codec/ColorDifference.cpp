#include "platform/codec/ColorDifference.h"

#include <lcms2.h>

#include <cmath>
#include <cstdint>

namespace sparvo {

namespace {

// Linear sRGB to XYZ with the primaries of IEC 61966-2-1; each row's sum is the X, Y or Z of the
// D65 white, so that white has lightness 100 and no color.
constexpr double kRgbToXyz[3][3] = {
    {0.4124, 0.3576, 0.1805},
    {0.2126, 0.7152, 0.0722},
    {0.0193, 0.1192, 0.9505},
};

double LinearLight(uint8_t channel) {
    const double encoded = channel / 255.0;
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

}  // namespace

ColorDifference::Lab ColorDifference::ToLab(Color32 color) {
    const double rgb[3] = {LinearLight(color.r), LinearLight(color.g), LinearLight(color.b)};
    double xyz[3] = {}, white[3] = {};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            xyz[row] += kRgbToXyz[row][column] * rgb[column];
            white[row] += kRgbToXyz[row][column];
        }
    }
    const cmsCIEXYZ sample{xyz[0], xyz[1], xyz[2]};
    const cmsCIEXYZ d65{white[0], white[1], white[2]};
    cmsCIELab lab{};
    cmsXYZ2Lab(&d65, &lab, &sample);
    return {lab.L, lab.a, lab.b};
}

double ColorDifference::Ciede2000(const Lab& x, const Lab& y) {
    const cmsCIELab first{x.L, x.a, x.b};
    const cmsCIELab second{y.L, y.a, y.b};
    return cmsCIE2000DeltaE(&first, &second, 1, 1, 1);
}

}  // namespace sparvo
