#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "presentation/Theme.h"

namespace sparvo {

class ThemeSource;
class World;

// The base of the theme adapters: listens to the theme changes of its world's ThemeSource and
// hands each to OnThemeChange. It listens while enabled, or with `listensFromStart` from its start
// until it is destroyed. On its first late frame after enabling it catches up with a switch it
// missed while it was not listening, and with `appliesAtFirst` it applies the shown theme then in
// any case. A source without a change event is watched frame by frame instead.
class ThemeFollower : public Component {
public:
    ThemeFollower() = default;
    // A copy listens on its own once it is enabled.
    ThemeFollower(const ThemeFollower& other)
        : Component(other),
          appliesAtFirst(other.appliesAtFirst),
          listensFromStart(other.listensFromStart) {}

    bool HasThemeChange = false;  // the first application after enabling has happened

    virtual void OnThemeChange(Theme theme) = 0;

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The theme `world` shows, Black when nothing keeps one.
    static Theme Shown(World& world);

protected:
    // What the adapter does when it starts; by default nothing.
    virtual void Started() {}
    // Applies the shown theme now (an adapter that applies when it starts).
    void ApplyShown();
    // Remembers the shown theme without applying it.
    void SeeShown();

    bool appliesAtFirst = true;
    bool listensFromStart = false;

private:
    void Listen();
    void StopListening();
    void Changed(Theme theme);

    std::optional<Theme> seen_;
    ThemeSource* source_ = nullptr;  // the source listened to
    int listener_ = 0;
};

}  // namespace sparvo
