#pragma once

#include <functional>
#include <string>

#include "menus/SettingServices.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sparvo {

class ContactPanelUI;
class WarningPanel;

// What the settings panel reaches while this lives: the compliance pages, the contact form, the
// play-time rules notice and the analytics of its switches.
class SettingsServices : public Behaviour<SettingsServices>, public SettingServices {
public:
    // Make the panels (the scene's templates).
    std::function<WarningPanel*()> compliancePanel;
    std::function<ContactPanelUI*()> contactForm;

    void Awake() override;
    void OnDestroy() override;

    bool ShowCompliancePanel() override;
    void ShowContactForm() override;
    void ShowPlayTimeRules() override;
    void SettingClick(const std::string& what) override;
    void UserProperty(const std::string& name, const std::string& value) override;

private:
    Ref<ContactPanelUI> contact_;
};

}  // namespace sparvo
