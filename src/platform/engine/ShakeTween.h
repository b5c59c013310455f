#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"

namespace sparvo {

struct ShakeSettings {
    Vector3 strength{1, 1, 1};
    int vibrato = 10;       // shakes per second
    float randomness = 90;  // degrees by which each shake's direction may stray, 0 to 180
    bool snapping = false;  // round to whole units
    bool fadeOut = true;    // each shake weaker than the one before
};

// Shakes a 3D value around where it was when the shake started, and ends exactly there.
class ShakeTween : public Tween {
public:
    ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
               ShakeSettings settings);

    const std::vector<Vector3>& offsets() const { return offsets_; }

protected:
    void Startup() override;
    void Apply(float t, int loop) override;

private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    ShakeSettings settings_;
    Vector3 origin_{};
    std::vector<Vector3> offsets_;  // the turning points; the last is zero
};

}  // namespace sparvo
