/*
 * Draws a row of random turning points when the tween starts, then moves the value in straight
 * lines from one to the next. Startup must run before Apply, which reads the origin_ and offsets_
 * it fills.
 */
#include "platform/engine/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"

namespace sparvo {

ShakeTween::ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       float duration, ShakeSettings settings)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), settings_(settings) {
    SetDefaultEase(Ease::Linear);
    settings_.randomness = std::clamp(settings_.randomness, 0.0f, 180.0f);
}

void ShakeTween::Startup() {
    origin_ = getter_();
    // A vibrato of 10 over 0.5 s gives 5 points. The minimum of 2 leaves one real shake before the
    // closing zero.
    const int count =
        std::max(2, static_cast<int>(std::lround(static_cast<float>(settings_.vibrato) * Duration(false))));
    offsets_.assign(static_cast<size_t>(count), Vector3{});
    float angle = Random::Range(0.0f, 360.0f);
    float tilt = Random::Range(0.0f, 360.0f);
    // The last offset stays zero, so the final stretch leads back to origin_.
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0) {
            // Each shake swings back roughly opposite the one before.
            angle = angle - 180 + Random::Range(-settings_.randomness, settings_.randomness);
            tilt = tilt - 180 + Random::Range(-settings_.randomness, settings_.randomness);
        }
        // With 5 points the fade runs 1, 0.8, 0.6, 0.4.
        const float fade =
            settings_.fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count) : 1;
        const float a = angle * Mathf::kDeg2Rad;
        const float b = tilt * Mathf::kDeg2Rad;
        Vector3 direction{std::cos(a), std::sin(a), std::sin(b)};
        offsets_[static_cast<size_t>(i)] = Vector3::Scale(direction, settings_.strength) * fade;
    }
}

void ShakeTween::Apply(float t, int /*loop*/) {
    // Writes the origin itself, unrounded even with snapping on, so no float error is left at the
    // end.
    if (t >= 1) {
        setter_(origin_);
        return;
    }
    // With 5 offsets, t = 0.5 gives f = 2.5: segment 2, halfway from offsets_[1] to offsets_[2].
    const float f = Mathf::Clamp01(t) * static_cast<float>(offsets_.size());
    const size_t segment = std::min(static_cast<size_t>(f), offsets_.size() - 1);
    const Vector3 from = segment == 0 ? Vector3{} : offsets_[segment - 1];
    const Vector3 to = offsets_[segment];
    Vector3 value =
        origin_ + Vector3::LerpUnclamped(from, to, std::min(1.0f, f - static_cast<float>(segment)));
    if (settings_.snapping) value = {std::round(value.x), std::round(value.y), std::round(value.z)};
    setter_(value);
}

}  // namespace sparvo
