/*
 * Keeps a component in step with the theme through the ThemeSource's change event, with LateUpdate
 * catching what the event missed. The subscription begins in OnEnable and ends in OnDisable, or
 * runs from Start to OnDestroy when listensFromStart is set. A non-null source_ means subscribed,
 * and seen_ is the last theme handled.
 */
#include "presentation/ThemeFollower.h"

#include "platform/engine/World.h"
#include "presentation/ThemeSource.h"

namespace sparvo {

Theme ThemeFollower::Shown(World& world) {
    return world.Use<ThemeSource>().CurrentTheme().value_or(Theme::Black);
}

void ThemeFollower::OnEnable() {
    if (!listensFromStart) Listen();
}

void ThemeFollower::Start() {
    if (listensFromStart) Listen();
    Started();
}

void ThemeFollower::LateUpdate() {
    if (HasThemeChange && source_) return;  // the change event brings every switch
    // Retried each late frame until a source with a change event exists; until then the comparison
    // below finds the switches.
    if (!source_) Listen();
    const Theme shown = Shown(world());
    // If seen_ is Black and White is now shown, the switch is applied even when appliesAtFirst is
    // false.
    const bool missed = seen_ && *seen_ != shown;
    const bool first = !HasThemeChange;
    HasThemeChange = true;
    if (missed || (first && appliesAtFirst)) OnThemeChange(shown);
    seen_ = shown;
}

void ThemeFollower::OnDisable() {
    HasThemeChange = false;
    if (!listensFromStart) StopListening();
}

void ThemeFollower::OnDestroy() {
    StopListening();
}

void ThemeFollower::ApplyShown() {
    const Theme shown = Shown(world());
    OnThemeChange(shown);
    seen_ = shown;
}

void ThemeFollower::SeeShown() {
    seen_ = Shown(world());
}

void ThemeFollower::Changed(Theme theme) {
    // Recorded so that LateUpdate does not take this switch for a missed one.
    seen_ = theme;
    OnThemeChange(theme);
}

void ThemeFollower::Listen() {
    if (source_) return;
    ThemeSource* source = world().Provided<ThemeSource>();
    Event<Theme>* changes = source ? source->ThemeChanges() : nullptr;
    if (!changes) return;
    // The callback holds a Ref instead of this, so it can find the follower gone and do nothing.
    Ref<ThemeFollower> self(this);
    listener_ = changes->Subscribe([self](Theme theme) {
        if (ThemeFollower* follower = self.Get()) follower->Changed(theme);
    });
    source_ = source;
}

void ThemeFollower::StopListening() {
    if (!source_) return;
    // A source that has withdrawn is gone with its event.
    if (world().Provided<ThemeSource>() == source_) {
        if (Event<Theme>* changes = source_->ThemeChanges()) changes->Unsubscribe(listener_);
    }
    source_ = nullptr;
    listener_ = 0;
}

}  // namespace sparvo
