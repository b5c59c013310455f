#pragma once

#include "platform/codec/Color32.h"

namespace sparvo {

// How different two colors look to a person: the CIEDE2000 color difference (Sharma, Wu and
// Dalal 2005) with unit weights. About 1 is a difference an observer just notices; colors of one
// picture closer than a few units are hard to tell apart.
class ColorDifference {
public:
    // A color in CIELAB under the D65 white: lightness 0 to 100 and the two opponent axes.
    struct Lab {
        double L = 0, a = 0, b = 0;
    };

    // An sRGB color (its alpha aside) through linear light and XYZ under D65 to CIELAB.
    static Lab ToLab(Color32 color);
    static double Ciede2000(const Lab& x, const Lab& y);
    static double Ciede2000(Color32 x, Color32 y) { return Ciede2000(ToLab(x), ToLab(y)); }
};

}  // namespace sparvo
