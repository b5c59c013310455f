#pragma once

namespace sparvo {

// The play-time rules for minors, checked when the game scene starts.
class PlayTimeRegulation {
public:
    virtual ~PlayTimeRegulation() = default;

    virtual void CheckCertification() {}
};

}  // namespace sparvo
