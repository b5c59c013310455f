#pragma once

namespace sparvo {

// The play-time rules for minors, checked when the game scene starts.
class PlayTimeRegulation {
public:
    virtual ~PlayTimeRegulation() = default;

    virtual void CheckCertification() {}
    // The warning of the regulation notice on the loading screen.
    virtual void ShowWarning() {}
};

}  // namespace sparvo
