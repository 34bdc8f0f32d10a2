/*
 * Represents rotations as quaternions and converts them from and to Euler angles and axis-angle
 * form. Rotations combine with the product, whose right operand acts first, and turn vectors
 * through the other operator*. The fields are public and nothing normalizes them automatically, so
 * callers that set them by hand or chain many products should use Normalized, because turning
 * vectors, Angle, Slerp and ToEuler expect length 1.
 */
#pragma once

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Vector3.h"

namespace coil {

// A unit quaternion. Euler angles are degrees applied about z, then x, then y
// (so a 2-D rotation is an angle about z alone).
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  static Quaternion AngleAxis(float degrees, const Vector3& axis) {
    // The axis may have any length above zero, since it is normalized here. Ninety degrees about
    // (0, 0, 5) gives about (0, 0, 0.7071, 0.7071).
    const Vector3 n = axis.Normalized();
    const float half = degrees * Math::DegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }

  // Rotation about z only; x and y stay exactly zero.
  static Quaternion AboutZ(float degrees) {
    const float half = degrees * Math::DegToRad * 0.5f;
    return {0.0f, 0.0f, std::sin(half), std::cos(half)};
  }

  static Quaternion Euler(const Vector3& degrees) {
    const auto about = [](float angle, float ax, float ay, float az) {
      const float half = angle * Math::DegToRad * 0.5f;
      const float s = std::sin(half);
      return Quaternion{ax * s, ay * s, az * s, std::cos(half)};
    };
    // Read from right to left, the product turns about z, then x, then y. ToEuler inverts exactly
    // this order, so the two must change together.
    return about(degrees.y, 0, 1, 0) * about(degrees.x, 1, 0, 0) * about(degrees.z, 0, 0, 1);
  }
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
    return Euler(Vector3{xDegrees, yDegrees, zDegrees});
  }

  // Euler angles in degrees, each in [0, 360).
  Vector3 ToEuler() const {
    // Each mRC is the entry at row R, column C of the rotation matrix, the same terms as in
    // Matrix4x4::TRS without scale.
    const float m12 = 2.0f * (y * z - w * x);
    const float m02 = 2.0f * (x * z + w * y);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);
    const float m10 = 2.0f * (x * y + w * z);
    const float m11 = 1.0f - 2.0f * (x * x + z * z);
    const float m20 = 2.0f * (x * z - w * y);
    const float m00 = 1.0f - 2.0f * (y * y + z * z);
    Vector3 euler;
    // Rounding can push m12 slightly past 1 in size, where asin would return NaN. The result lies
    // in -90 to 90 degrees before wrapping, so -30 is returned as 330.
    euler.x = std::asin(Math::Clamp(-m12, -1.0f, 1.0f));
    // As x nears 90 degrees up or down, both arguments of each atan2 here shrink towards zero and
    // stop determining the angles.
    if (std::fabs(m12) < 0.99999f) {
      euler.y = std::atan2(m02, m22);
      euler.z = std::atan2(m10, m11);
    } else {
      // Looking straight up or down: y and z turn about the same axis.
      euler.y = std::atan2(-m20, m00);
      // Only the combined turn can be recovered, so all of it goes into y.
      euler.z = 0.0f;
    }
    return {Math::Repeat360(euler.x * Math::RadToDeg), Math::Repeat360(euler.y * Math::RadToDeg),
            Math::Repeat360(euler.z * Math::RadToDeg)};
  }

  // An exact test, which works because AboutZ writes true zeros; a rotation with even a tiny x or
  // y part fails it.
  constexpr bool IsAboutZOnly() const { return x == 0.0f && y == 0.0f; }
  // The angle about z in degrees, for a rotation about z only.
  float AngleAboutZ() const { return 2.0f * std::atan2(z, w) * Math::RadToDeg; }

  // Equals the inverse only at length 1; Inverse also divides by the squared length and so handles
  // other lengths.
  constexpr Quaternion Conjugate() const { return {-x, -y, -z, w}; }
  Quaternion Inverse() const {
    const float n = x * x + y * y + z * z + w * w;
    if (n <= 0.0f) return Identity();
    return {-x / n, -y / n, -z / n, w / n};
  }
  Quaternion Normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n <= 0.0f) return Identity();
    return {x / n, y / n, z / n, w / n};
  }

  constexpr Quaternion operator*(const Quaternion& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
            w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
  }

  // Gives the same result as q * v * conjugate(q) for a unit quaternion, with two cross products.
  // For 90 degrees about z and v = (1, 0, 0), the terms are (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) =
  // (0, 1, 0).
  constexpr Vector3 operator*(const Vector3& v) const {
    const Vector3 axis{x, y, z};
    const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
    return v + t * w + Vector3::Cross(axis, t);
  }

  constexpr bool operator==(const Quaternion&) const = default;

  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. The test below keeps a dot product
    // rounded above 1 away from acos.
    const float d = std::fabs(Dot(a, b));
    return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * Math::RadToDeg;
  }
  static Quaternion Slerp(const Quaternion& a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    // Flipping the sign of b keeps its rotation but makes the path take the shorter way round.
    if (cosine < 0.0f) {
      b = {-b.x, -b.y, -b.z, -b.w};
      cosine = -cosine;
    }
    // For nearly equal rotations sin(angle) is close to zero and the division below would lose
    // precision, so a normalized linear blend is used.
    if (cosine > 0.9995f) {
      return Quaternion{Math::Lerp(a.x, b.x, t), Math::Lerp(a.y, b.y, t), Math::Lerp(a.z, b.z, t),
                        Math::Lerp(a.w, b.w, t)}
          .Normalized();
    }
    const float angle = std::acos(cosine);
    const float sa = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / sa;
    const float wb = std::sin(t * angle) / sa;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  }
};

}  // namespace coil
