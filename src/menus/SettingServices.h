#pragma once

#include <string>

namespace sparvo {

// What the settings panel asks of the features around it: the compliance panel, the contact
// form, the play-time rules notice and the analytics events of its switches.
class SettingServices {
public:
    virtual ~SettingServices() = default;

    // True when the compliance panel was shown (the privacy page opens otherwise).
    virtual bool ShowCompliancePanel() { return false; }
    virtual void ShowContactForm() {}
    virtual void ShowPlayTimeRules() {}
    // "setting_click" with what was tapped ("music", "sound", "feedback").
    virtual void SettingClick(const std::string& /*what*/) {}
    // A user property such as "music_state" = "on".
    virtual void UserProperty(const std::string& /*name*/, const std::string& /*value*/) {}
};

}  // namespace sparvo
