/*
 * Builds, combines, applies and inverts affine transforms that act on column vectors, with the
 * translation in the last column. TRS and TRSAboutZ produce matrices, the product chains them, and
 * MultiplyPoint or MultiplyVector applies the result. The product, the inverse and both Multiply
 * methods skip the last row and take it to be 0 0 0 1, so code that writes m directly must leave
 * that row alone.
 */
#pragma once

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace coil {

// An affine transform as a row-major 4x4 matrix (the last row stays 0 0 0 1).
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static constexpr Matrix4x4 Identity() { return {}; }

  // Translation * rotation * scale.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& q, const Vector3& scale) {
    // Starting from the identity supplies the last row, which is not written below.
    Matrix4x4 r;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each column of the rotation matrix is multiplied by one scale component, which makes the
    // scale act before the rotation. The formulas assume that q has length 1.
    r.m[0][0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
    r.m[0][1] = 2.0f * (xy - wz) * scale.y;
    r.m[0][2] = 2.0f * (xz + wy) * scale.z;
    r.m[1][0] = 2.0f * (xy + wz) * scale.x;
    r.m[1][1] = (1.0f - 2.0f * (xx + zz)) * scale.y;
    r.m[1][2] = 2.0f * (yz - wx) * scale.z;
    r.m[2][0] = 2.0f * (xz - wy) * scale.x;
    r.m[2][1] = 2.0f * (yz + wx) * scale.y;
    r.m[2][2] = (1.0f - 2.0f * (xx + yy)) * scale.z;
    r.m[0][3] = position.x;
    r.m[1][3] = position.y;
    r.m[2][3] = position.z;
    return r;
  }

  // Translation * rotation about z * scale, from the angle itself so that a
  // chain of 2-D rotations stays free of quaternion round-off.
  static Matrix4x4 TRSAboutZ(const Vector3& position, float degrees, const Vector3& scale) {
    Matrix4x4 r;
    const float radians = degrees * Math::DegToRad;
    const float c = std::cos(radians), s = std::sin(radians);
    // With 90 degrees and a scale of (2, 1, 1), the first column becomes about (0, 2, 0): the x
    // axis is doubled, then turned onto y.
    r.m[0][0] = c * scale.x;
    r.m[0][1] = -s * scale.y;
    r.m[1][0] = s * scale.x;
    r.m[1][1] = c * scale.y;
    r.m[2][2] = scale.z;
    r.m[0][3] = position.x;
    r.m[1][3] = position.y;
    r.m[2][3] = position.z;
    return r;
  }

  // The right operand acts first: (A * B) applied to a point equals A applied to the result of B,
  // up to rounding.
  Matrix4x4 operator*(const Matrix4x4& b) const {
    Matrix4x4 r;
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 4; ++col) {
        float sum = m[row][0] * b.m[0][col] + m[row][1] * b.m[1][col] + m[row][2] * b.m[2][col];
        // The last row of b is 0 0 0 1, so this matrix's own translation enters the last column
        // only.
        if (col == 3) sum += m[row][3];
        r.m[row][col] = sum;
      }
    }
    return r;
  }

  Vector3 MultiplyPoint(const Vector3& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  }
  // Leaves out the translation, as suits directions and offsets; scale still applies, so a unit
  // vector may change length.
  Vector3 MultiplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Vector3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }

  // Inverse of the affine transform; a singular matrix (a zero scale) yields
  // the zero matrix, which maps every point to the origin.
  Matrix4x4 Inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    // Cofactors of the first row, used both for the determinant and for the first column of the
    // inverse.
    const float c00 = e * i - f * h, c01 = -(d * i - f * g), c02 = d * h - e * g;
    const float det = a * c00 + b * c01 + c * c02;
    Matrix4x4 r;
    // Also catches a determinant that overflowed or is NaN, before the division can spread it
    // through the result.
    if (det == 0.0f || !std::isfinite(det)) {
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) r.m[row][col] = 0.0f;
      return r;
    }
    const float inv = 1.0f / det;
    r.m[0][0] = c00 * inv;
    r.m[0][1] = -(b * i - c * h) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = c01 * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = -(a * f - c * d) * inv;
    r.m[2][0] = c02 * inv;
    r.m[2][1] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    const Vector3 t = Translation();
    // Needs the inverted 3x3 part above. For a scale of 2 and a translation of 4 along x, the
    // inverse has 0.5 and -(0.5 * 4) = -2, so 6 maps back to 3 - 2 = 1.
    for (int row = 0; row < 3; ++row) {
      r.m[row][3] = -(r.m[row][0] * t.x + r.m[row][1] * t.y + r.m[row][2] * t.z);
    }
    return r;
  }
};

}  // namespace coil
