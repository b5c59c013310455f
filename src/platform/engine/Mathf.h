#pragma once

#include <algorithm>
#include <cmath>

namespace sparvo {

// Scalar helpers shared by the vector, color and tween code.
namespace Mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline bool Approximately(float a, float b, float eps = 1e-5f) {
    return std::fabs(a - b) <= eps;
}

// Difference b - a in degrees, wrapped into (-180, 180].
inline float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace Mathf
}  // namespace sparvo
