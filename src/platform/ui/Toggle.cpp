/*
 * Keeps an on/off state with its graphic and events, and lets a group hold its toggles to a single
 * choice. A toggle turning on stores its state, then has the group turn the others off, and raises
 * its own event last. The group holds plain pointers, so toggles register when enabled and
 * unregister when disabled or destroyed.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"

namespace sparvo {

ToggleGroup* Toggle::group() const {
    return group_.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = group;
    if (group && IsActiveAndEnabled()) {
        group->Register(*this);
        // Joining while on turns off the others in the group, with their events.
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group_.Get();
    // In a group that may not be empty, the one that is on stays on until another takes over.
    if (!on && g && !g->allowSwitchOff && g->ActiveToggle() == this && IsActiveAndEnabled()) return;
    // Stored before the group is told, so listeners to the old toggle's off-event already see this
    // one on.
    isOn_ = on;
    if (on && g && IsActiveAndEnabled()) g->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->color.a = isOn_ ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) {
        g->Register(*this);
        // Enabling settles the group silently, without off-events.
        if (isOn_) g->NotifyToggleOn(*this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(graphic);
    map.Remap(group_);
}

void ToggleGroup::Register(Toggle& toggle) {
    // Both SetGroup and OnEnable register, so a repeat must not add a second entry.
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
        toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(toggles_, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // A copy, because listeners may enable, disable or regroup toggles and so change the list
    // during the loop.
    const auto toggles = toggles_;
    for (Toggle* other : toggles) {
        if (other == &toggle || !other->isOn()) continue;
        const bool allow = allowSwitchOff;
        // Otherwise Set would refuse to turn off the group's active toggle.
        allowSwitchOff = true;  // the group itself turns it off
        notify ? other->SetIsOn(false) : other->SetIsOnWithoutNotify(false);
        allowSwitchOff = allow;
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    // If several are on, the earliest registered one counts as active.
    for (Toggle* t : toggles_) {
        if (t->isOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = allow;
}

}  // namespace sparvo
