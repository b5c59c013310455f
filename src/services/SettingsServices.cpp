/*
 * Lets the settings panel reach other services through the world as a SettingServices, from Awake
 * to OnDestroy. Panels come from the maker functions it is given. Calls for regulation and
 * analytics do nothing when that service has no instance.
 */
#include "services/SettingsServices.h"

#include "catalog/screens/WarningPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "services/AntiAddictionMgr.h"
#include "services/ContactPanelUI.h"
#include "services/TrackThinkEvent.h"

namespace sparvo {

void SettingsServices::Awake() {
    world().Provide<SettingServices>(*this);
}

void SettingsServices::OnDestroy() {
    world().Withdraw<SettingServices>(*this);
}

bool SettingsServices::ShowCompliancePanel() {
    // A maker left unset or returning null gives false.
    WarningPanel* panel = compliancePanel ? compliancePanel() : nullptr;
    if (!panel) return false;
    panel->ShowPanel();
    return true;
}

void SettingsServices::ShowContactForm() {
    // A form that still exists, even closed, is shown again; the maker runs when there is none.
    if (ContactPanelUI* shown = contact_.Get()) {
        shown->gameObject().SetActive(true);
        return;
    }
    if (contactForm) contact_ = contactForm();
}

void SettingsServices::ShowPlayTimeRules() {
    if (AntiAddictionMgr* regulation = AntiAddictionMgr::Instance()) regulation->ShowWarning();
}

void SettingsServices::SettingClick(const std::string& what) {
    if (TrackThinkEvent* analytics = TrackThinkEvent::Instance())
        analytics->UpLoadSettingClick(what);
}

void SettingsServices::UserProperty(const std::string& name, const std::string& value) {
    if (TrackThinkEvent* analytics = TrackThinkEvent::Instance())
        analytics->UserProperty(name, value);
}

}  // namespace sparvo
