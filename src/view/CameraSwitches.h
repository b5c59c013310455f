#pragma once

namespace sparvo {

// The player's switches that the board camera follows.
class CameraSwitches {
public:
    virtual ~CameraSwitches() = default;

    // Whether two fingers may pan the picture.
    virtual bool TwoFingerMove() const { return true; }
};

}  // namespace sparvo
