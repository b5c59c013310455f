#pragma once

#include <string>

namespace sparvo {

// The analytics' user properties of the player's switches: the sequin look's short id in lower
// case, "on" or "off" for the automatic next color and the automatic color switch, and "white" or
// "black" for the theme.
class PlayerSwitchReport {
public:
    virtual ~PlayerSwitchReport() = default;

    virtual void UpLoadUserMaterial(const std::string& /*mat*/) {}
    virtual void UpLoadUserAutoMove(const std::string& /*onOff*/) {}
    virtual void UpLoadUserAutoChangeColor(const std::string& /*onOff*/) {}
    virtual void UpLoadUserTheme(const std::string& /*theme*/) {}
};

}  // namespace sparvo
