#pragma once

#include <cstdint>
#include <string_view>

namespace sparvo {

// The standard ease curves. Tweens ease with OutQuad unless told otherwise.
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr float kDefaultBackOvershoot = 1.70158f;
inline constexpr float kDefaultElasticAmplitude = 1.0f;
inline constexpr float kDefaultElasticPeriod = 0.3f;

// The eased fraction at t in [0, 1]. `overshoot` is the Back curves' overshoot and the Elastic
// curves' amplitude; `period` is the Elastic curves' period as a fraction of the duration.
float Evaluate(Ease ease, float t, float overshoot = -1, float period = -1);

// One ease's curve as a plain function of (t, overshoot, period), giving what Evaluate gives for
// that ease, for a caller that evaluates the same ease many times.
using EaseCurve = float (*)(float t, float overshoot, float period);
EaseCurve CurveOf(Ease ease);

}  // namespace sparvo
