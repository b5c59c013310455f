/*
 * Computes eased fractions for tweens. Each family is written once, as an in curve or, for bounce,
 * as an out curve, and the other forms are derived by mirroring. EvaluateAt holds the one switch
 * over all eases; Evaluate calls it with an ease known at run time, while CurveOf returns an entry
 * from a table of functions that each fix the ease at compile time. Both paths therefore give the
 * same values.
 */
#include "platform/engine/Ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/engine/Mathf.h"

namespace sparvo {

namespace {

constexpr float kHalfPi = Mathf::kPi / 2;

// Four parabolas that meet at 1, since n equals d * d. At t = 0.5 the second applies: t becomes
// about -0.0455, the square term 0.015625 and the result 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t, float amplitude, float period) {
    // The formula only approaches 0 at the start, where its factor is still 2^-10, so both ends
    // are returned exactly.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    float s;
    // A sine of amplitude below 1 could not reach 1, so it is raised to 1, for which the shift is
    // a quarter period.
    if (amplitude < 1) {
        amplitude = 1;
        s = period / 4;
    } else {
        // This shift makes the curve arrive at exactly 1, because amplitude * asin's sine is 1
        // there. Amplitude 2 with period 0.3 gives s = 0.025.
        s = period / (2 * Mathf::kPi) * std::asin(1 / amplitude);
    }
    t -= 1;
    return -(amplitude * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * Mathf::kPi) / period));
}

// Builds the out and in-out forms of an ease from its in form.
template <typename In>
float Out(In in, float t) {
    // Turns the in curve by half a turn about the centre: quad at 0.25 gives 1 - 0.75 * 0.75 =
    // 0.4375.
    return 1 - in(1 - t);
}
template <typename In>
float InOut(In in, float t) {
    // Each half runs the in curve at double speed and half height, and both meet at 0.5. Quad at
    // 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// The value of any ease: inlined into Evaluate, and into each ease's own curve, where the ease is
// known and all but its own case folds away.
[[gnu::always_inline]] inline float EvaluateAt(Ease ease, float t, float overshoot, float period) {
    t = Mathf::Clamp01(t);
    // A negative overshoot selects the defaults, but zero counts as given and turns the Back curve
    // into a plain cubic.
    const float back = overshoot >= 0 ? overshoot : kDefaultBackOvershoot;
    const float amplitude = overshoot >= 0 ? overshoot : kDefaultElasticAmplitude;
    const float elasticPeriod = period > 0 ? period : kDefaultElasticPeriod;

    auto quad = [](float x) { return x * x; };
    auto cubic = [](float x) { return x * x * x; };
    auto quart = [](float x) { return x * x * x * x; };
    auto quint = [](float x) { return x * x * x * x * x; };
    auto sine = [](float x) { return 1 - std::cos(x * kHalfPi); };
    // Without the test the curve would start at 2^-10 instead of 0.
    auto expo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * (x - 1)); };
    auto circ = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
    // Negative while x is below back / (back + 1), about 0.63 by default; at x = 0.5 it is about
    // -0.088.
    auto backIn = [back](float x) { return x * x * ((back + 1) * x - back); };
    auto elastic = [=](float x) { return InElastic(x, amplitude, elasticPeriod); };
    auto bounce = [](float x) { return 1 - OutBounce(1 - x); };

    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return quad(t);
        case Ease::OutQuad:
            return Out(quad, t);
        case Ease::InOutQuad:
            return InOut(quad, t);
        case Ease::InCubic:
            return cubic(t);
        case Ease::OutCubic:
            return Out(cubic, t);
        case Ease::InOutCubic:
            return InOut(cubic, t);
        case Ease::InQuart:
            return quart(t);
        case Ease::OutQuart:
            return Out(quart, t);
        case Ease::InOutQuart:
            return InOut(quart, t);
        case Ease::InQuint:
            return quint(t);
        case Ease::OutQuint:
            return Out(quint, t);
        case Ease::InOutQuint:
            return InOut(quint, t);
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return Out(sine, t);
        case Ease::InOutSine:
            return InOut(sine, t);
        case Ease::InExpo:
            return t >= 1 ? 1.0f : expo(t);
        case Ease::OutExpo:
            return t >= 1 ? 1.0f : Out(expo, t);
        case Ease::InOutExpo:
            return t <= 0 || t >= 1 ? t : InOut(expo, t);
        case Ease::InCirc:
            return circ(t);
        case Ease::OutCirc:
            return Out(circ, t);
        case Ease::InOutCirc:
            return InOut(circ, t);
        case Ease::InBack:
            return backIn(t);
        case Ease::OutBack:
            return Out(backIn, t);
        case Ease::InOutBack:
            return InOut(backIn, t);
        case Ease::InElastic:
            return elastic(t);
        case Ease::OutElastic:
            return Out(elastic, t);
        case Ease::InOutElastic:
            return InOut(elastic, t);
        case Ease::InBounce:
            return bounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(bounce, t);
    }
    // Reached only by a value that is no enumerator, which then behaves as Linear.
    return t;
}

template <Ease ease>
float CurveFor(float t, float overshoot, float period) {
    return EvaluateAt(ease, t, overshoot, period);
}

// Relies on InOutBounce staying the last enumerator and on the values running from 0 without gaps.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

template <int... index>
constexpr std::array<EaseCurve, kEaseCount> CurveTable(std::integer_sequence<int, index...>) {
    // Entry i is the curve of the ease with value i, so the table follows the enum's order by
    // itself.
    return {&CurveFor<static_cast<Ease>(index)>...};
}

constexpr std::array<EaseCurve, kEaseCount> kCurves =
    CurveTable(std::make_integer_sequence<int, kEaseCount>{});

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    return EvaluateAt(ease, t, overshoot, period);
}

EaseCurve CurveOf(Ease ease) {
    // An ease out of range is linear, as Evaluate takes it.
    const int index = static_cast<int>(ease);
    return kCurves[index < kEaseCount ? static_cast<size_t>(index) : 0];
}

}  // namespace sparvo
