#pragma once

#include <vector>

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace sparvo {

class ToggleGroup;

// On or off. In a group, turning one on turns the one that was on off, and the old one's
// off-event runs before the new one's on-event. Setting the value fires the event only on a change.
class Toggle : public Behaviour<Toggle, Selectable>, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;  // shown while on

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on (exactly one once one is on, unless switching off is
// allowed).
class ToggleGroup : public Behaviour<ToggleGroup> {
public:
    bool allowSwitchOff = false;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Turns every other toggle off, their events first.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace sparvo
