#pragma once

namespace sparvo {

// The remote configuration's values from which the resource manager draws the player's switches
// on the first run. A negative value asks for a random draw. With none registered every switch is
// drawn and no interstitial shows on the first entry into a template.
class PlayerSwitchConfig {
public:
    virtual ~PlayerSwitchConfig() = default;

    virtual int enterGameAds() const { return -1; }
    virtual int sequinMat() const { return -1; }
    virtual int autoColor() const { return -1; }
    virtual int firstInShowADS() const { return 0; }
};

}  // namespace sparvo
