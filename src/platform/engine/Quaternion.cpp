/*
 * Composes, applies and blends rotations held as quaternions, and converts them to and from Euler
 * degrees. Products apply the right factor first, which gives Euler its z, x, y order and fixes
 * the formulas by which EulerAngles undoes it. Rotating a vector relies on unit length, which
 * SlerpUnclamped restores after blending.
 */
#include "platform/engine/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"

namespace sparvo {

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float half = deg * Mathf::kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// For a unit quaternion this equals q * v * inverse(q), at the cost of two cross products.
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosTheta = Dot(a, b);
    if (cosTheta < 0) {
        // q and -q are the same rotation; flipping one keeps the blend on the shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa, wb;
    // Here theta is under about 1.8 degrees and sin(theta) nears 0, so linear weights avoid
    // dividing by it.
    if (cosTheta > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float theta = std::acos(cosTheta);
        float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                      a.w * wa + b.w * wb}
        .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // From the relative rotation's vector part: acos of a dot product near 1 loses small angles.
    Quaternion r = a.Normalized().Inverse() * b.Normalized();
    float sinHalf = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // fabs treats r and -r alike, so the result stays within 0 to 180: a relative turn of 270
    // degrees reads as 90.
    return 2.0f * std::atan2(sinHalf, std::fabs(r.w)) * Mathf::kRad2Deg;
}

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, which would break the [0, 360)
    // range.
    if (r >= 360.0f - 1e-4f) r = 0;
    return r;
}
}  // namespace

Vector3 Quaternion::EulerAngles() const {
    // Inverse of R = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // Near x = 90 or -90 degrees the y and z turns share one axis and only their combination is
    // known, so z is set to 0 and y carries it all.
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::kRad2Deg;
        ey = -ey;
        ez = 0;
    } else {
        ex = std::asin(sinX) * Mathf::kRad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::kRad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::kRad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace sparvo
