/*
 * Holds a 4x4 float transform whose element access, translation and default value share one
 * column-by-column layout.
 */
#pragma once

#include <array>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace sparvo {

// A column-major 4x4 matrix: m[column * 4 + row].
struct Matrix4x4 {
    // Starts as the identity; Identity() and the singular case of Inverse() rely on this.
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);

    // Both indices must be 0 to 3; At(0, 3) is m[3 * 4 + 0] = m[12], the x translation.
    float& At(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    float At(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Vector3 Translation() const { return {m[12], m[13], m[14]}; }
    Matrix4x4 Inverse() const;
};

}  // namespace sparvo
