#pragma once

namespace sparvo {

// The parameters of the flashing-area effect of a picture.
struct FlashingArea {
    int Times = 0;
    int Frequency = 0;
    int Interval = 0;
};

}  // namespace sparvo
