#pragma once

#include "platform/engine/Vector3.h"

namespace sparvo {

// A unit quaternion rotation. Euler angles are in degrees and applied about z, then x, then y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped to [0, 1]
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Angle(Quaternion a, Quaternion b);  // degrees between two rotations

    Vector3 EulerAngles() const;  // each angle in [0, 360)
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace sparvo
